/*
 * Solves a snapshot of the edited record and turns the outcome into the text and colour of the
 * verdict line. Solve() leaves either a verdict or a problem text, and the reading methods look at
 * the problem first; before the first solve there is neither. Track() compares a fresh capture
 * with the snapshot, and the flag it sets decides whether the line reads as outdated.
 */
#include "app/EditorSolver.h"

#include "levels/editor/LevelEditor.h"

#include <cstdio>

namespace sk {

EditorSolver::EditorSolver(LevelEditor& editor, std::filesystem::path dataDir, const EditorConfig::VerdictColors& colors)
    : _editor(editor), _dataDir(std::move(dataDir)), _colors(colors) {}

EditorSolver::~EditorSolver() = default;

void EditorSolver::Solve() {
    // Both results are cleared first, so a solve that stops early cannot leave the previous
    // verdict standing beside its problem text.
    _verdict.reset();
    _problem.clear();
    _solved = _editor.Capture();
    _ofSavedFile = !_editor.IsDirty() && !_editor.File().empty();
    _source = _ofSavedFile ? _editor.File().filename().string() : std::string("Unsaved edits");
    _current = true;
    if (const LevelEditor::Problems problems = _editor.Check(_solved); !problems.errors.empty()) {
        _problem = "the record would not load: " + problems.errors.front();
        return;
    }
    // The tuning is loaded by the first solve that gets this far and reused by later ones. A
    // failed load leaves the pointer null, so the next solve tries again.
    if (!_tuning) {
        DataResult<HeadlessLevel::Tuning> tuning = HeadlessLevel::Tuning::Load(_dataDir);
        if (!tuning.Ok()) {
            _problem = "the data folder does not load: " + tuning.Error().ToString();
            return;
        }
        _tuning = std::make_unique<HeadlessLevel::Tuning>(std::move(tuning.Value()));
    }
    _verdict = LevelVerdict::Of(*_tuning, _solved, LevelSolver::Options{});
}

void EditorSolver::Track() {
    // Compares contents rather than counting edits, so a change that is undone makes the verdict
    // current again.
    if (_verdict || !_problem.empty()) _current = _editor.Capture() == _solved;
}

EditorSolver::Kind EditorSolver::VerdictKind() const {
    if (!_problem.empty()) return Kind::Failed;
    if (!_verdict) return Kind::None;
    // A solver error or a failed replay outranks whatever the report says about winning.
    if (!_verdict->error.empty() || _verdict->replay == LevelVerdict::Replay::Failed) return Kind::Failed;
    if (!_verdict->report.winnableWithChest) return Kind::NotWinnable;
    return _verdict->report.winnableWithoutChest ? Kind::WithoutChest : Kind::OnlyWithChest;
}

std::string EditorSolver::Headline() const {
    if (!_verdict && _problem.empty()) return "Solver: Save or Solve (F6) to check the level";
    const std::string outdated = _current ? "" : "Outdated: ";
    if (!_problem.empty()) return outdated + _source + ": not solved";
    const std::string text = _verdict->Text();
    // Splits at the first "; ": a text of "a; b; c" gives "a" here and "b; c" in Details().
    // Without a separator, find returns npos, so the whole text is the headline and Details() is
    // empty.
    std::string head = outdated + _source + ": " + text.substr(0, text.find("; "));
    if (_current) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, " (%.2f s)", _verdict->seconds);
        head += seconds;
    }
    return head;
}

std::string EditorSolver::Details() const {
    if (!_problem.empty()) return _problem;
    if (!_verdict) return {};
    const std::string text = _verdict->Text();
    const std::size_t split = text.find("; ");
    return split == std::string::npos ? std::string() : text.substr(split + 2);
}

std::string EditorSolver::Line() const {
    const std::string details = Details();
    return details.empty() ? Headline() : Headline() + "; " + details;
}

glm::vec4 EditorSolver::LineColor() const {
    // Tested before the kind, so an outdated failure also loses its own colour.
    if (!_current) return _colors.outdated;
    switch (VerdictKind()) {
    case Kind::WithoutChest: return _colors.withoutChest;
    case Kind::OnlyWithChest: return _colors.onlyWithChest;
    case Kind::NotWinnable:
    case Kind::Failed: return _colors.notWinnable;
    case Kind::None: break;
    }
    return _colors.outdated;
}

} // namespace sk
