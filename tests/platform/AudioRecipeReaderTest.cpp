/*
 * Feeds JSON text to AudioRecipeReader and checks the libraries it fills. ReadSynth and ReadMusic
 * share one contract: true with a filled library, or false with an error text that names the
 * problem. Full examples show how keys, defaults, chords and repeats end up in the structs. Tables
 * of broken input then pair each text with a piece of the message it must produce, so a failure
 * has to be reported for the right reason.
 */
#include "platform/audio/AudioRecipeReader.h"

#include <gtest/gtest.h>

namespace sk::platform {
namespace {

TEST(AudioRecipeReaderTest, ReadsSoundRecipes) {
    const std::string text = R"({
      "sampleRate": 44100,
      "sounds": [
        {"name": "Pop", "length": 0.3, "peak": 0.5, "loop": true, "seed": 9, "layers": [
          {"wave": "square", "freq": 300, "sweep": 2, "sweepTime": 0.05, "gain": 0.7, "delay": 0.01,
           "every": 0.1, "repeats": 0, "pitchJitter": 1, "lowPass": 2000, "highPass": 50,
           "vibratoRate": 5, "vibratoDepth": 10,
           "attack": 0.002, "decay": 0.1, "sustain": 0.2, "hold": 0.05, "release": 0.03},
          {"wave": "noise"}
        ]}
      ]})";
    SynthLibrary lib;
    std::string error;
    ASSERT_TRUE(AudioRecipeReader::ReadSynth(text, lib, error)) << error;
    EXPECT_EQ(lib.sampleRate, 44100);
    // The counts are asserted, not just expected, because the lines after them index into the
    // lists.
    ASSERT_EQ(lib.sounds.size(), 1u);
    const SynthRecipe& r = lib.sounds[0];
    EXPECT_EQ(r.name, "Pop");
    EXPECT_FLOAT_EQ(r.length, 0.3f);
    EXPECT_FLOAT_EQ(r.peak, 0.5f);
    EXPECT_TRUE(r.loop);
    EXPECT_EQ(r.seed, 9u);
    ASSERT_EQ(r.layers.size(), 2u);
    const SynthLayer& l = r.layers[0];
    EXPECT_EQ(l.wave, Waveform::Square);
    EXPECT_FLOAT_EQ(l.frequency, 300.0f);
    EXPECT_FLOAT_EQ(l.sweep, 2.0f);
    EXPECT_FLOAT_EQ(l.every, 0.1f);
    EXPECT_EQ(l.repeats, 0);
    EXPECT_FLOAT_EQ(l.highPass, 50.0f);
    EXPECT_FLOAT_EQ(l.vibratoDepth, 10.0f);
    // Attack, decay, sustain and release are written beside the layer's other keys in the file but
    // are kept in a nested envelope.
    EXPECT_FLOAT_EQ(l.envelope.sustain, 0.2f);
    EXPECT_FLOAT_EQ(l.envelope.release, 0.03f);
    EXPECT_EQ(r.layers[1].wave, Waveform::Noise);
    // The second layer names only its wave, so its gain comes from the default.
    EXPECT_FLOAT_EQ(r.layers[1].gain, 1.0f);
}

TEST(AudioRecipeReaderTest, ReadsMusicWithChordsRepeatsAndLists) {
    const std::string text = R"({
      "instruments": [{"name": "Keys", "layers": [{"wave": "sine", "ratio": 2}]}],
      "tracks": [
        {"name": "Song", "tempo": 120, "beats": 8, "peak": 0.5, "echo": {"beats": 0.5, "feedback": 0.3, "mix": 0.2},
         "parts": [{"instrument": "Keys", "gain": 0.5, "repeat": 2, "every": 4, "transpose": 12,
                    "notes": [[["C4", "E4"], 0, 2], [67, 2, 1, 0.5]]}]},
        {"name": "Other", "parts": [{"instrument": "Keys", "notes": []}]}
      ],
      "menu": "Song", "playlist": ["Other", "Song"], "ambience": ["Other"]
    })";
    MusicLibrary lib;
    std::string error;
    ASSERT_TRUE(AudioRecipeReader::ReadMusic(text, lib, error)) << error;
    ASSERT_EQ(lib.instruments.size(), 1u);
    EXPECT_FLOAT_EQ(lib.instruments[0].layers[0].ratio, 2.0f);
    // Other has no tempo, beats or echo and an empty note list, and is still a valid track.
    ASSERT_EQ(lib.tracks.size(), 2u);
    const MusicTrack& t = lib.tracks[0];
    EXPECT_FLOAT_EQ(t.tempo, 120.0f);
    EXPECT_FLOAT_EQ(t.echo.feedback, 0.3f);
    ASSERT_EQ(t.parts[0].notes.size(), 6u); // (two-note chord + one note), twice
    // Notes come out flat, pass by pass, with chords split into single notes in their written
    // order: indices 0 to 2 are the first pass, 3 to 5 the second.
    const auto& n = t.parts[0].notes;
    // Names and numbers are both transposed: C4 is 60 + 12 = 72, E4 is 64 + 12 = 76, and the plain
    // 67 becomes 79.
    EXPECT_FLOAT_EQ(n[0].pitch, 72.0f);
    EXPECT_FLOAT_EQ(n[1].pitch, 76.0f);
    EXPECT_FLOAT_EQ(n[2].pitch, 79.0f);
    // The optional fourth item of a note is its velocity.
    EXPECT_FLOAT_EQ(n[2].velocity, 0.5f);
    // The last note starts at 2 and is repeated 4 later: 2 + 4 = 6.
    EXPECT_FLOAT_EQ(n[5].start, 6.0f);
    EXPECT_EQ(lib.menu, "Song");
    // The playlist keeps the order of the file, not that of the tracks.
    EXPECT_EQ(lib.playlist, (std::vector<std::string>{"Other", "Song"}));
    EXPECT_EQ(lib.ambience, (std::vector<std::string>{"Other"}));
}

TEST(AudioRecipeReaderTest, NoteNames) {
    // A number is 12 * (octave + 1) plus the step within the octave, so C4 is 60 and C-1 is 0.
    // Accidentals may cross an octave: Cb4 is 59. The result is -1 for text that is no complete
    // note name, such as a lower-case letter, a missing octave or trailing characters, and for
    // notes above 127: G#9 would be 128.
    const std::pair<const char*, int> cases[] = {
        {"C4", 60}, {"A4", 69}, {"F#3", 54}, {"Bb2", 46}, {"C-1", 0}, {"G9", 127}, {"Cb4", 59},
        {"H4", -1}, {"C", -1}, {"C#", -1}, {"c4", -1}, {"A10", -1}, {"G#9", -1}, {"", -1}, {"E4x", -1},
    };
    for (const auto& [name, number] : cases) EXPECT_EQ(AudioRecipeReader::NoteNumber(name), number) << name;
}

TEST(AudioRecipeReaderTest, InvalidSoundFilesNameTheProblem) {
    // An empty layer object is valid, so cases that use one fail only for the problem they are
    // about. Some fragments include the place as well, such as the sound's name or layers[0],
    // because an author has to find the entry in a long file.
    const std::pair<const char*, const char*> cases[] = {
        {"{", "not valid JSON"},
        {R"({"sounds": {}})", "sounds list"},
        {R"({"sampleRate": 100, "sounds": []})", "sampleRate"},
        {R"({"sounds": [], "extra": 1})", "unknown key 'extra'"},
        {R"({"sounds": [{"length": 1, "layers": [{}]}]})", "missing name"},
        {R"({"sounds": [{"name": "A", "layers": [{}]}]})", "sound A: needs a length"},
        {R"({"sounds": [{"name": "A", "length": -1, "layers": [{}]}]})", "length must be within"},
        {R"({"sounds": [{"name": "A", "length": 1000, "layers": [{}]}]})", "length must be within"},
        {R"({"sounds": [{"name": "A", "length": 1, "layers": []}]})", "layers"},
        {R"({"sounds": [{"name": "A", "length": 1, "layers": [{"wave": "organ"}]}]})", "unknown wave 'organ'"},
        {R"({"sounds": [{"name": "A", "length": 1, "layers": [{"frq": 3}]}]})", "layers[0]: unknown key 'frq'"},
        {R"({"sounds": [{"name": "A", "length": 1, "layers": [{"freq": "high"}]}]})", "freq must be a number"},
        {R"({"sounds": [{"name": "A", "length": 1, "layers": [{"every": 0.00001}]}]})", "every is too short"},
        {R"({"sounds": [{"name": "A", "length": 1, "loop": 1, "layers": [{}]}]})", "loop must be true or false"},
        {R"({"sounds": [{"name": "A", "length": 1, "layers": [{}]}, {"name": "A", "length": 1, "layers": [{}]}]})",
         "duplicate name"},
    };
    for (const auto& [text, message] : cases) {
        SynthLibrary lib;
        std::string error;
        EXPECT_FALSE(AudioRecipeReader::ReadSynth(text, lib, error)) << text;
        // Only a fragment is searched for, so the wording around it can change without breaking
        // the test.
        EXPECT_NE(error.find(message), std::string::npos) << text << " -> " << error;
        // A failed read leaves nothing behind, even in the duplicate-name case, where the first
        // sound was valid by itself.
        EXPECT_TRUE(lib.sounds.empty());
    }
}

TEST(AudioRecipeReaderTest, InvalidMusicFilesNameTheProblem) {
    // The commas belong to the fragments: this one ends with a comma and lists begins with one, so
    // file can join them around the tracks.
    const std::string instruments = R"("instruments": [{"name": "Keys", "layers": [{}]}], )";
    const std::string lists = R"(, "menu": "T", "playlist": ["T"], "ambience": ["T"])";
    const auto file = [&](const std::string& tracks, const std::string& tail) {
        return "{" + instruments + R"("tracks": [)" + tracks + "]" + tail + "}";
    };
    const std::string good = R"({"name": "T", "parts": [{"instrument": "Keys", "notes": [["C4", 0, 1]]}]})";
    {
        MusicLibrary lib;
        std::string error;
        // The base file has to be accepted first. Otherwise the cases below could fail because of
        // the frame they share and not because of the part they change.
        ASSERT_TRUE(AudioRecipeReader::ReadMusic(file(good, lists), lib, error)) << error;
    }
    // Puts a single note into an otherwise valid track, so the note is the only thing that can be
    // wrong.
    const auto withNote = [&](const std::string& note) {
        return file(R"({"name": "T", "parts": [{"instrument": "Keys", "notes": [)" + note + "]}]}", lists);
    };
    // The texts are joined at run time, so the table owns them as strings; the messages can stay
    // literals. The case with 100000 brackets must end in an error at the depth limit of 64, since
    // a reader that recursed once per bracket could run out of stack.
    const std::pair<std::string, const char*> cases[] = {
        {file(R"({"name": "T", "parts": [{"instrument": "Harp", "notes": []}]})", lists), "unknown instrument 'Harp'"},
        {file(good, R"(, "menu": "X", "playlist": [], "ambience": [])"), "menu: names an unknown track"},
        {file(good, R"(, "menu": "T", "playlist": ["X"], "ambience": [])"), "playlist: names an unknown track"},
        {file(good, R"(, "menu": "T", "playlist": [])"), "needs a list 'ambience'"},
        {file(good + ", " + good, lists), "track T: duplicate name"},
        {file(R"({"name": "T", "tempo": 20, "beats": 1000, "parts": [{"instrument": "Keys", "notes": []}]})", lists),
         "too long"},
        {withNote(R"(["C4", 0])"), "a note is"},
        {withNote(R"(["Q4", 0, 1])"), "bad note name 'Q4'"},
        {withNote(R"([200, 0, 1])"), "pitch out of range"},
        {withNote(R"([[], 0, 1])"), "empty chord"},
        {withNote("[" + std::string(100000, '[') + "\"C4\"" + std::string(100000, ']') + ", 0, 1]"),
         "nested deeper than 64 levels"},
        {withNote(R"(["C4", -1, 1])"), "start, length or velocity"},
        {withNote(R"(["C4", 0, 0])"), "start, length or velocity"},
        {file(R"({"name": "T", "echo": {"beats": 1, "feedback": 2}, "parts": [{"instrument": "Keys", "notes": []}]})",
              lists),
         "echo: feedback must be within"},
    };
    for (const auto& [text, message] : cases) {
        MusicLibrary lib;
        std::string error;
        EXPECT_FALSE(AudioRecipeReader::ReadMusic(text, lib, error)) << text;
        // The input is printed with the message, because a loop over a table does not otherwise
        // tell which case failed.
        EXPECT_NE(error.find(message), std::string::npos) << text << " -> " << error;
    }
}

} // namespace
} // namespace sk::platform
