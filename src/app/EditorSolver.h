#pragma once

#include "app/EditorConfig.h"
#include "levels/LevelData.h"
#include "levels/solver/LevelVerdict.h"

#include <glm/vec4.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace sk {

class LevelEditor;

// The solver's verdict in the level editor: solves the record being edited, as the scene
// would save it, in headless games of its own (the code spoolknit-solve runs, with its
// default search), after every save and when the designer asks; keeps the last verdict and
// knows when the scene has moved on from it.
class EditorSolver {
public:
    // How the last verdict reads, for its colour.
    enum class Kind { None, WithoutChest, OnlyWithChest, NotWinnable, Failed };

    // dataDir is the data folder the headless game is built from (as spoolknit-solve --data);
    // colors are the verdict line's backgrounds.
    EditorSolver(LevelEditor& editor, std::filesystem::path dataDir, const EditorConfig::VerdictColors& colors = {});
    ~EditorSolver();
    EditorSolver(const EditorSolver&) = delete;
    EditorSolver& operator=(const EditorSolver&) = delete;

    // Solves the scene's record now (synchronously). A record that would not load, or a data
    // folder that does not, gives a Failed verdict saying why.
    void Solve();
    // Call when the editor's scene or record may have changed: notes whether the verdict is
    // still of what the scene would save.
    void Track();

    bool HasVerdict() const { return _verdict.has_value(); }
    // The last verdict (HasVerdict() only).
    const LevelVerdict& Verdict() const { return *_verdict; }
    // Why the last solve could not run (the record or the data folder); empty when it ran.
    const std::string& Problem() const { return _problem; }
    // Whether the last solve ran on the saved file (no unsaved edits then).
    bool OfSavedFile() const { return _ofSavedFile; }
    // Whether the scene still captures to the record that was solved.
    bool IsCurrent() const { return _current; }
    Kind VerdictKind() const;
    // The verdict line: Headline(), then Details() after "; ".
    std::string Line() const;
    // What the verdict was of and its first clause ("Level5.json: winnable, without the
    // chest (0.08 s)"), "Outdated: ..." once the scene has moved on; or what to do.
    std::string Headline() const;
    // The rest of the one-line verdict (forgiveness, lines, dead ends, replay), or why the
    // solve could not run.
    std::string Details() const;
    // The line's background: green when winnable without the chest, amber when only with
    // it, red when not winnable or not solved, grey when the scene has moved on.
    glm::vec4 LineColor() const;

private:
    LevelEditor& _editor;
    std::filesystem::path _dataDir;
    EditorConfig::VerdictColors _colors;
    std::unique_ptr<HeadlessLevel::Tuning> _tuning;
    std::optional<LevelVerdict> _verdict;
    std::string _problem;
    LevelData _solved;
    std::string _source;
    bool _ofSavedFile = false;
    bool _current = false;
};

} // namespace sk
