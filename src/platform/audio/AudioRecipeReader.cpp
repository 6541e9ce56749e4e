/*
 * Turns the JSON text of synth sounds and music into checked library structs, or into one error
 * message that says where the text is wrong. Text passes a nesting check and the JSON parser, then
 * a Reader walks the tree; its methods return false on a problem, and that false ends the walk.
 * Both entry points fill a local library and move it to the caller only on success, so a failed
 * read leaves the caller's library as it was. Music is read in dependency order: instruments, then
 * tracks that name them, then the menu, playlist and ambience entries that name tracks.
 */
#include "platform/audio/AudioRecipeReader.h"
#include "engine/core/JsonParse.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <initializer_list>
#include <set>
#include <string_view>

namespace sk::platform {

namespace {

using Json = nlohmann::json;

constexpr float MaxSoundSeconds = 60.0f;
// Caps a track's playing time, and also a layer's delay.
constexpr float MaxTrackSeconds = 300.0f;
// Shortest non-zero spacing accepted for a layer's every; exactly 0 is let through as well.
constexpr float MinRepeatSeconds = 0.001f;

// Reading stops at the first problem; Fail records where and why.
struct Reader {
    // Empty until the first failure; the entry points copy it to their caller only when reading
    // failed.
    std::string error;

    // Returns false so that a check can record its message and give up in one expression. A
    // message already recorded is kept, so the first cause is the one reported.
    bool Fail(const std::string& where, const std::string& what) {
        if (error.empty()) error = where + ": " + what;
        return false;
    }

    // Rejects keys outside the allowed list, so a misspelt optional key is an error instead of
    // being silently ignored. Run it before the field readers: find on a JSON value that is not an
    // object just returns end, which they would take for an absent key.
    bool Keys(const Json& j, const std::string& where, std::initializer_list<std::string_view> allowed) {
        if (!j.is_object()) return Fail(where, "expected an object");
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (std::string_view k : allowed) known = known || it.key() == k;
            if (!known) return Fail(where, "unknown key '" + it.key() + "'");
        }
        return true;
    }

    // An absent key succeeds and leaves out untouched, so the value it held before the call serves
    // as the default. Integer, Bool and an optional Text follow the same rule.
    bool Number(const Json& j, const char* key, float& out, float lo, float hi, const std::string& where) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_number()) return Fail(where, std::string(key) + " must be a number");
        const double v = it->get<double>();
        // The range is checked on the double, before narrowing, so out only ever receives a value
        // that passed.
        if (!std::isfinite(v) || v < lo || v > hi)
            return Fail(where, std::string(key) + " must be within " + std::to_string(lo) + " and " + std::to_string(hi));
        out = static_cast<float>(v);
        return true;
    }

    bool Integer(const Json& j, const char* key, int& out, int lo, int hi, const std::string& where) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        // The test is on the JSON type, not the value: 2 is accepted, 2.0 is not.
        if (!it->is_number_integer()) return Fail(where, std::string(key) + " must be an integer");
        // Read as long long so that a number too big for int is still compared with the limits
        // before the cast.
        const auto v = it->get<long long>();
        if (v < lo || v > hi)
            return Fail(where, std::string(key) + " must be within " + std::to_string(lo) + " and " + std::to_string(hi));
        out = static_cast<int>(v);
        return true;
    }

    // Borrows Integer by passing the seed through an int. The upper limit of 1 << 30 fits an int,
    // so an accepted seed survives both casts unchanged.
    bool Seed(const Json& j, std::uint32_t& out, const std::string& where) {
        int seed = static_cast<int>(out);
        if (!Integer(j, "seed", seed, 0, 1 << 30, where)) return false;
        out = static_cast<std::uint32_t>(seed);
        return true;
    }

    bool Bool(const Json& j, const char* key, bool& out, const std::string& where) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_boolean()) return Fail(where, std::string(key) + " must be true or false");
        out = it->get<bool>();
        return true;
    }

    // A key that is present must hold a non-empty string even when it is optional; required only
    // decides whether the key may be missing.
    bool Text(const Json& j, const char* key, std::string& out, const std::string& where, bool required) {
        auto it = j.find(key);
        if (it == j.end()) return required ? Fail(where, std::string("missing ") + key) : true;
        if (!it->is_string() || it->get<std::string>().empty()) return Fail(where, std::string(key) + " must be a text");
        out = it->get<std::string>();
        return true;
    }

    bool Layer(const Json& j, SynthLayer& l, const std::string& where) {
        if (!Keys(j, where, {"wave", "freq", "ratio", "sweep", "sweepTime", "vibratoRate", "vibratoDepth", "gain",
                             "delay", "every", "repeats", "pitchJitter", "lowPass", "highPass", "attack", "decay",
                             "sustain", "hold", "release"}))
            return false;
        // A layer without a wave key becomes a sine, whatever the struct held before.
        std::string wave = "sine";
        if (!Text(j, "wave", wave, where, false)) return false;
        if (wave == "sine") l.wave = Waveform::Sine;
        else if (wave == "triangle") l.wave = Waveform::Triangle;
        else if (wave == "square") l.wave = Waveform::Square;
        else if (wave == "saw") l.wave = Waveform::Saw;
        else if (wave == "noise") l.wave = Waveform::Noise;
        else return Fail(where, "unknown wave '" + wave + "'");
        Envelope& e = l.envelope;
        // The chain stops at the first field that fails. Fields read before it are already written
        // to the layer, which is harmless because the callers drop the layer on failure.
        if (!(Number(j, "freq", l.frequency, 0, 20000, where) && Number(j, "ratio", l.ratio, 0.01f, 32, where) &&
              Number(j, "sweep", l.sweep, 0.01f, 100, where) && Number(j, "sweepTime", l.sweepTime, 0, 60, where) &&
              Number(j, "vibratoRate", l.vibratoRate, 0, 50, where) &&
              Number(j, "vibratoDepth", l.vibratoDepth, 0, 1200, where) && Number(j, "gain", l.gain, 0, 4, where) &&
              Number(j, "delay", l.delay, 0, MaxTrackSeconds, where) && Number(j, "every", l.every, 0, 60, where) &&
              Integer(j, "repeats", l.repeats, 0, 10000, where) &&
              Number(j, "pitchJitter", l.pitchJitter, 0, 24, where) &&
              Number(j, "lowPass", l.lowPass, 0, 24000, where) && Number(j, "highPass", l.highPass, 0, 24000, where) &&
              Number(j, "attack", e.attack, 0, 30, where) && Number(j, "decay", e.decay, 0, 30, where) &&
              Number(j, "sustain", e.sustain, 0, 1, where) && Number(j, "hold", e.hold, 0, 60, where) &&
              Number(j, "release", e.release, 0, 30, where)))
            return false;
        // Number has already accepted 0 to 60, so this only removes the gap just above zero: 0
        // passes, 0.0005 fails, 0.001 passes.
        if (l.every > 0.0f && l.every < MinRepeatSeconds) return Fail(where, "every is too short");
        return true;
    }

    // Appends to out as it goes and does not roll back, so on failure out may hold the layers read
    // so far. The index is added to where, giving paths such as "sound click.layers[2]".
    bool Layers(const Json& j, std::vector<SynthLayer>& out, const std::string& where) {
        auto it = j.find("layers");
        if (it == j.end() || !it->is_array() || it->empty()) return Fail(where, "needs a non-empty layers list");
        for (std::size_t i = 0; i < it->size(); ++i) {
            SynthLayer layer;
            if (!Layer((*it)[i], layer, where + ".layers[" + std::to_string(i) + "]")) return false;
            out.push_back(layer);
        }
        return true;
    }

    // Appends one pitch for a number or note name, and walks a list recursively, so nested lists
    // flatten into one chord. The recursion depth depends on the nesting check ParseText makes
    // before parsing. Numbers may be fractional: 60.5 is kept as it is.
    bool Pitches(const Json& j, std::vector<float>& out, const std::string& where) {
        if (j.is_array()) {
            for (const Json& p : j)
                if (!Pitches(p, out, where)) return false;
            return !out.empty() || Fail(where, "empty chord");
        }
        if (j.is_number()) {
            const double v = j.get<double>();
            if (!std::isfinite(v) || v < 0 || v > 127) return Fail(where, "pitch out of range");
            out.push_back(static_cast<float>(v));
            return true;
        }
        if (j.is_string()) {
            // NoteNumber answers -1 for a name it cannot read, which no valid note can equal
            // because they start at 0.
            const int n = AudioRecipeReader::NoteNumber(j.get<std::string>());
            if (n < 0) return Fail(where, "bad note name '" + j.get<std::string>() + "'");
            out.push_back(static_cast<float>(n));
            return true;
        }
        return Fail(where, "a pitch is a note name, a MIDI number or a list of them");
    }

    // Writes the repeats and chords out as single notes, so MusicPart receives a flat list. The
    // notes come pass by pass in file order and are not sorted by start. Whether the instrument
    // exists is checked later, in ReadMusic.
    bool Part(const Json& j, MusicPart& part, const std::string& where) {
        if (!Keys(j, where, {"instrument", "gain", "repeat", "every", "transpose", "notes"})) return false;
        int repeat = 1;
        float every = 0.0f, transpose = 0.0f;
        if (!(Text(j, "instrument", part.instrument, where, true) && Number(j, "gain", part.gain, 0, 4, where) &&
              Integer(j, "repeat", repeat, 1, 256, where) && Number(j, "every", every, 0, 1024, where) &&
              Number(j, "transpose", transpose, -48, 48, where)))
            return false;
        auto notes = j.find("notes");
        // The list must be present but may be empty, unlike layers and parts.
        if (notes == j.end() || !notes->is_array()) return Fail(where, "needs a notes list");
        for (int r = 0; r < repeat; ++r)
            for (std::size_t i = 0; i < notes->size(); ++i) {
                const Json& n = (*notes)[i];
                const std::string at = where + ".notes[" + std::to_string(i) + "]";
                // The order matters: the array and size tests come first because n[1] to n[3] may
                // only be indexed once those elements are known to exist, and the number tests
                // guard the get calls below, which throw on other types.
                if (!n.is_array() || n.size() < 3 || n.size() > 4 || !n[1].is_number() || !n[2].is_number() ||
                    (n.size() == 4 && !n[3].is_number()))
                    return Fail(at, "a note is [pitch, start, length] or [pitch, start, length, velocity]");
                std::vector<float> pitches;
                if (!Pitches(n[0], pitches, at)) return false;
                MusicNote note;
                // Each pass shifts the notes by every. With repeat 3 and every 4, a note written
                // at start 1 lands at 1, 5 and 9; with every left at 0 the passes coincide.
                note.start = n[1].get<float>() + static_cast<float>(r) * every;
                note.length = n[2].get<float>();
                note.velocity = n.size() == 4 ? n[3].get<float>() : 1.0f;
                // Checked after the conversion to float and after the shift, so these are the
                // values that get stored. A length of 0 is refused, while a velocity of 0 is
                // allowed.
                if (!std::isfinite(note.start) || note.start < 0 || !std::isfinite(note.length) || note.length <= 0 ||
                    note.length > 1024 || !std::isfinite(note.velocity) || note.velocity < 0 || note.velocity > 4)
                    return Fail(at, "start, length or velocity out of range");
                // A chord becomes one note per pitch with the same start, length and velocity:
                // ["C4", "E4", "G4"] adds three notes.
                for (float p : pitches) {
                    // Transposing past the ends is clamped instead of refused: 120 with transpose
                    // 12 gives 127, not 132.
                    note.pitch = std::clamp(p + transpose, 0.0f, 127.0f);
                    part.notes.push_back(note);
                }
            }
        return true;
    }

    bool Track(const Json& j, MusicTrack& t, const std::string& where) {
        if (!Keys(j, where, {"name", "tempo", "beats", "gain", "peak", "loop", "seed", "echo", "parts"})) return false;
        if (!(Text(j, "name", t.name, where, true) && Number(j, "tempo", t.tempo, 20, 300, where) &&
              Number(j, "beats", t.beats, 0.25f, 1024, where) && Number(j, "gain", t.gain, 0, 4, where) &&
              Number(j, "peak", t.peak, 0, 1, where) && Bool(j, "loop", t.loop, where) && Seed(j, t.seed, where)))
            return false;
        // Beats and tempo can each be in range and still make too long a track, so the duration is
        // checked too: 16 beats at 120 last 8 seconds, but 1024 beats at 120 last 512 and are
        // refused.
        if (t.beats * 60.0f / t.tempo > MaxTrackSeconds) return Fail(where, "track is too long");
        // Echo is optional. When it is absent, or leaves out some of its keys, those settings keep
        // the defaults of the track struct.
        if (auto echo = j.find("echo"); echo != j.end()) {
            const std::string at = where + ".echo";
            if (!(Keys(*echo, at, {"beats", "feedback", "mix"}) && Number(*echo, "beats", t.echo.beats, 0, 64, at) &&
                  Number(*echo, "feedback", t.echo.feedback, 0, 0.9f, at) && Number(*echo, "mix", t.echo.mix, 0, 2, at)))
                return false;
        }
        auto parts = j.find("parts");
        if (parts == j.end() || !parts->is_array() || parts->empty()) return Fail(where, "needs a non-empty parts list");
        for (std::size_t i = 0; i < parts->size(); ++i) {
            MusicPart part;
            if (!Part((*parts)[i], part, where + ".parts[" + std::to_string(i) + "]")) return false;
            t.parts.push_back(std::move(part));
        }
        return true;
    }

    // Checks the top-level keys and reads the sample rate that both files share; without the key,
    // rate keeps the library's default.
    bool Root(const Json& j, const std::string& file, std::initializer_list<std::string_view> keys, int& rate) {
        if (!Keys(j, file, keys)) return false;
        return Integer(j, "sampleRate", rate, 8000, 96000, file);
    }
};

bool ParseText(const std::string& text, Json& out, std::string& error, const char* file) {
    // Done on the raw text, because the limit has to hold before the parser and the recursive
    // Pitches work on the nesting.
    if (!engine::JsonNestingWithin(text)) {
        error = std::string(file) + ": " + engine::JsonTooDeepMessage();
        return false;
    }
    out = engine::ParseJson(text);
    // A failed parse shows up as a discarded value, so it must be tested before the tree is used.
    if (out.is_discarded()) {
        error = std::string(file) + ": not valid JSON";
        return false;
    }
    return true;
}

} // namespace

bool AudioRecipeReader::ReadSynth(const std::string& text, SynthLibrary& out, std::string& error) {
    Json root;
    if (!ParseText(text, root, error, "synth.json")) return false;
    Reader r;
    SynthLibrary lib;
    std::set<std::string> names;
    bool ok = r.Root(root, "synth.json", {"sampleRate", "sounds"}, lib.sampleRate);
    auto sounds = root.find("sounds");
    // Past this point ok implies that sounds refers to an array, which is why the loop tests ok
    // before it touches the iterator.
    if (ok && (sounds == root.end() || !sounds->is_array())) ok = r.Fail("synth.json", "needs a sounds list");
    for (std::size_t i = 0; ok && i < sounds->size(); ++i) {
        const Json& s = (*sounds)[i];
        // Errors name the sound by index until its name has been read, and by name from then on.
        std::string where = "sounds[" + std::to_string(i) + "]";
        SynthRecipe recipe;
        ok = r.Keys(s, where, {"name", "length", "gain", "peak", "loop", "seed", "layers"}) &&
             r.Text(s, "name", recipe.name, where, true);
        if (!ok) break;
        where = "sound " + recipe.name;
        // Clears any default length so that a missing key is caught by the check below, just like
        // an explicit 0.
        recipe.length = 0.0f;
        ok = r.Number(s, "length", recipe.length, 0, MaxSoundSeconds, where) &&
             r.Number(s, "gain", recipe.gain, 0, 4, where) && r.Number(s, "peak", recipe.peak, 0, 1, where) &&
             r.Bool(s, "loop", recipe.loop, where) && r.Seed(s, recipe.seed, where) &&
             r.Layers(s, recipe.layers, where);
        if (ok && recipe.length <= 0.0f) ok = r.Fail(where, "needs a length above 0");
        // insert copies the name into the set and reports false if it was already there. It has to
        // run before the recipe is moved into the library.
        if (ok && !names.insert(recipe.name).second) ok = r.Fail(where, "duplicate name");
        if (ok) lib.sounds.push_back(std::move(recipe));
    }
    if (!ok) {
        error = r.error;
        return false;
    }
    out = std::move(lib);
    return true;
}

bool AudioRecipeReader::ReadMusic(const std::string& text, MusicLibrary& out, std::string& error) {
    Json root;
    if (!ParseText(text, root, error, "music.json")) return false;
    Reader r;
    MusicLibrary lib;
    std::set<std::string> instruments, tracks;
    bool ok = r.Root(root, "music.json", {"sampleRate", "instruments", "tracks", "menu", "playlist", "ambience"},
                     lib.sampleRate);

    // Looks up a required top-level list and records the error if it is missing. The pointer
    // refers into root, so root must stay unchanged while it is in use.
    auto list = [&](const char* key) -> const Json* {
        auto it = root.find(key);
        if (it == root.end() || !it->is_array()) {
            r.Fail("music.json", std::string("needs a list '") + key + "'");
            return nullptr;
        }
        return &*it;
    };
    const Json* instrumentList = ok ? list("instruments") : nullptr;
    ok = ok && instrumentList;
    for (std::size_t i = 0; ok && i < instrumentList->size(); ++i) {
        const Json& j = (*instrumentList)[i];
        SynthInstrument inst;
        const std::string where = "instruments[" + std::to_string(i) + "]";
        // Text runs before Layers, so inst.name is already filled in when the error path for the
        // layers is built.
        ok = r.Keys(j, where, {"name", "layers"}) && r.Text(j, "name", inst.name, where, true) &&
             r.Layers(j, inst.layers, "instrument " + inst.name);
        if (ok && !instruments.insert(inst.name).second) ok = r.Fail("instrument " + inst.name, "duplicate name");
        if (ok) lib.instruments.push_back(std::move(inst));
    }
    const Json* trackList = ok ? list("tracks") : nullptr;
    ok = ok && trackList;
    for (std::size_t i = 0; ok && i < trackList->size(); ++i) {
        MusicTrack track;
        ok = r.Track((*trackList)[i], track, "tracks[" + std::to_string(i) + "]");
        // Resolves each part's instrument against the names gathered above, which is why the
        // instruments have to be read first.
        for (std::size_t p = 0; ok && p < track.parts.size(); ++p)
            if (!instruments.count(track.parts[p].instrument))
                ok = r.Fail("track " + track.name, "unknown instrument '" + track.parts[p].instrument + "'");
        if (ok && !tracks.insert(track.name).second) ok = r.Fail("track " + track.name, "duplicate name");
        if (ok) lib.tracks.push_back(std::move(track));
    }

    // Copies a list of track names after checking each against the tracks read above. The list
    // itself is required, but it may be empty or name a track twice.
    auto names = [&](const char* key, std::vector<std::string>& into) {
        const Json* l = list(key);
        if (!l) return false;
        for (const Json& n : *l) {
            if (!n.is_string() || !tracks.count(n.get<std::string>()))
                return r.Fail(std::string("music.json ") + key, "names an unknown track");
            into.push_back(n.get<std::string>());
        }
        return true;
    };
    ok = ok && r.Text(root, "menu", lib.menu, "music.json", true);
    if (ok && !tracks.count(lib.menu)) ok = r.Fail("music.json menu", "names an unknown track");
    ok = ok && names("playlist", lib.playlist) && names("ambience", lib.ambience);
    if (!ok) {
        error = r.error;
        return false;
    }
    out = std::move(lib);
    return true;
}

// Reads a capital letter A to G, an optional # or b, an optional minus and exactly one octave
// digit, and returns the MIDI number or -1. C4 gives (4 + 1) * 12 + 0 = 60, and Bb3 gives (3 + 1)
// * 12 + 10 = 58.
int AudioRecipeReader::NoteNumber(const std::string& name) {
    // Semitones above C, indexed by letter from A. Octaves start at C, so A and B hold the highest
    // values.
    static constexpr int Semitones[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return -1;
    int semitone = Semitones[name[0] - 'A'];
    std::size_t pos = 1;
    if (name[pos] == '#') {
        ++semitone;
        ++pos;
    } else if (name[pos] == 'b') {
        // May drop to -1 for Cb, which the octave sum absorbs: Cb4 is 60 - 1 = 59, the same note
        // as B3.
        --semitone;
        ++pos;
    }
    // Catches names that end after the accidental, such as "C#", before the next character is
    // read.
    if (pos >= name.size()) return -1;
    bool negative = false;
    if (name[pos] == '-') {
        negative = true;
        ++pos;
    }
    // Exactly one digit must remain, so "C10" and "C4x" are refused.
    if (pos + 1 != name.size() || name[pos] < '0' || name[pos] > '9') return -1;
    const int octave = (name[pos] - '0') * (negative ? -1 : 1);
    const int number = (octave + 1) * 12 + semitone;
    // The ends of the scale are C-1 = 0 and G9 = 127; well-formed names beyond them, such as Cb-1
    // or G#9, also give -1.
    return number >= 0 && number <= 127 ? number : -1;
}

} // namespace sk::platform
