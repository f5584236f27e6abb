// The game's sounds: effects and ambience synthesised into wave files, music composed into
// MIDI files, and the streamed digital music rendered from its MIDI file.
#include "tools/data/sound_content.h"

#include <cstdio>
#include <map>

#include "tools/data/sound_effects.h"
#include "tools/data/sound_music.h"

namespace {

// FileName(3101, "wav") gives sx_3101.wav. A piece's MIDI file and its rendered wave share the
// number and differ only in the extension.
std::string FileName(int number, const char* extension) {
  char name[32];
  std::snprintf(name, sizeof name, "sx_%04d.%s", number, extension);
  return name;
}

// General MIDI programs used below.
enum : int {
  // Programs are counted from 0, as MIDI messages carry them; lists that count from 1 show each
  // one higher, so the flute, 73 here, is their 74.
  kPiano = 0, kHarmonica = 22, kNylonGuitar = 24, kSteelGuitar = 25, kOverdrive = 29, kAcousticBass = 32,
  kFingerBass = 33, kCello = 42, kContrabass = 43, kPizzicato = 45, kHarp = 46, kStrings = 48, kSlowStrings = 49,
  kHorn = 60, kOboe = 68, kClarinet = 71, kFlute = 73, kPanFlute = 75, kFiddle = 110,
};

// Each piece of music by number: seed, tempo, tonic, minor, bars, melody, chords, bass, broken chords, drums.
const std::map<int, MusicStyle>& Pieces() {
  // Built on the first call and shared afterwards. Each row is positional, in the order given
  // above, and repeats its key as the seed. Every kMusic and kDigitalMusic number in GameSounds
  // needs a row here, or MakeGameSound fails on it.
  static const std::map<int, MusicStyle> pieces = {
      {1001, {1001, 84, 62, false, 16, kHorn, kStrings, kContrabass, false, false}},         // title
      {1002, {1002, 100, 55, false, 16, kFlute, kNylonGuitar, kAcousticBass, true, false}},  // main menu
      {1003, {1003, 92, 60, false, 16, kFiddle, kSteelGuitar, kAcousticBass, true, false}},
      {1004, {1004, 76, 57, true, 16, kOboe, kHarp, kCello, true, false}},
      {1005, {1005, 108, 53, false, 16, kClarinet, kPiano, kAcousticBass, true, false}},
      {1006, {1006, 88, 52, true, 16, kPanFlute, kSlowStrings, kContrabass, false, false}},
      {1007, {1007, 96, 58, false, 16, kHarmonica, kSteelGuitar, kAcousticBass, true, false}},
      {4001, {4001, 96, 60, false, 16, kFlute, kHarp, kAcousticBass, true, false}},
      {4002, {4002, 80, 57, true, 16, kClarinet, kSlowStrings, kCello, false, false}},
      {4003, {4003, 104, 55, false, 16, kSteelGuitar, kNylonGuitar, kAcousticBass, true, false}},
      {4004, {4004, 88, 62, false, 16, kOboe, kStrings, kContrabass, false, false}},
      {4005, {4005, 112, 53, false, 16, kFiddle, kSteelGuitar, kAcousticBass, true, true}},
      {5001, {5001, 140, 52, true, 16, kOverdrive, kPizzicato, kFingerBass, true, true}},  // fight
  };
  return pieces;
}

// Single sounds are matched by the switch and numbered families by the ranges after it. An empty
// string means there is no recipe, which MakeGameSound turns into a failure, so a sound added to
// GameSounds needs a case here too.
std::string MakeEffect(int n) {
  switch (n) {
    case 3101: return MakeLureSplash();
    // The flag separates the two kinds of tackle: false for the lure sounds 3102 to 3104, true for
    // the fly sounds 3105 to 3107.
    case 3102: return MakeDrag(false);
    case 3103: return MakeCast(false);
    case 3104: return MakeReel(false);
    case 3105: return MakeDrag(true);
    case 3106: return MakeCast(true);
    case 3107: return MakeReel(true);
    case 3108: return MakeClick();
    case 3131: return MakeBump();
    case 3132: return MakeEveningLoop();
    case 3133: return MakeRainLoop();
    case 3135: return MakeChime();
    case 3181: return MakeHookSet();
    case 3182: return MakeFishSplash(true);
    case 3198: return MakeLineSnap(false);
    case 3199: return MakeLineSnap(true);
    case 3200: return MakeFanfare();
    case 3241: return MakeScrape(true);
    case 3242: return MakeScrape(false);
    case 3243: return MakePaddle();
    case 3245: return MakeFishSplash(false);
    default: break;
  }
  // The families differ in where they start counting. Line strain and water run from 1, so 3190
  // gives level 1 and 3265 gives water 5; exclamations and bird calls run from 0, so 3220 and 3800
  // give index 0.
  if (n >= 3190 && n <= 3196) return MakeLineStrain(n - 3189);
  if (n >= 3220 && n <= 3226) return MakeExclamation(false, n - 3220);
  if (n >= 3230 && n <= 3236) return MakeExclamation(true, n - 3230);
  if (n >= 3261 && n <= 3265) return MakeWaterLoop(n - 3260);
  if (n >= 3800 && n <= 3819) return MakeBirdCall(n - 3800);
  return "";
}

}  // namespace

const char* SoundKindName(SoundKind kind) {
  // There is no default case, so a compiler can warn when a kind is added without a name. The
  // empty string below is for a value outside the enum.
  switch (kind) {
    case SoundKind::kEffect: return "effect";
    case SoundKind::kLoop: return "loop";
    case SoundKind::kMusic: return "music";
    case SoundKind::kDigitalMusic: return "digital";
  }
  return "";
}

// The lambda fills the list on the first call, and later calls return the same one.
// AddSoundContent goes through it in order, and the kind of each entry decides which path
// MakeGameSound takes.
const std::vector<GameSound>& GameSounds() {
  static const std::vector<GameSound> sounds = [] {
    std::vector<GameSound> list = {
        {1001, "title music", SoundKind::kMusic},
        {1002, "main menu music", SoundKind::kMusic},
        {1003, "river music 1", SoundKind::kMusic},
        {1004, "river music 2", SoundKind::kMusic},
        {1005, "river music 3", SoundKind::kMusic},
        {1006, "river music 4", SoundKind::kMusic},
        {1007, "river music 5", SoundKind::kMusic},
        {3101, "lure splash", SoundKind::kEffect},
        {3102, "drag slipping, lure", SoundKind::kEffect},
        {3103, "cast, lure", SoundKind::kEffect},
        {3104, "reel, lure", SoundKind::kLoop},
        {3105, "drag slipping, fly", SoundKind::kEffect},
        {3106, "cast, fly", SoundKind::kEffect},
        {3107, "reel, fly", SoundKind::kLoop},
        {3108, "click", SoundKind::kEffect},
        {3131, "bump", SoundKind::kEffect},
        {3132, "evening crickets", SoundKind::kLoop},
        {3133, "rain", SoundKind::kLoop},
        {3135, "network game chime", SoundKind::kEffect},
        {3181, "hook set", SoundKind::kEffect},
        {3182, "fish splash", SoundKind::kEffect},
    };
    // The level starts at 1, so the numbers run from 3190 to 3196, the same range MakeEffect turns
    // back into levels 1 to 7.
    for (int level = 1; level <= 7; ++level) {
      list.push_back({3189 + level, "line strain " + std::to_string(level), SoundKind::kEffect});
    }
    list.push_back({3198, "slack line flick", SoundKind::kEffect});
    list.push_back({3199, "line break", SoundKind::kEffect});
    list.push_back({3200, "fanfare", SoundKind::kEffect});
    // The position of a word is the index MakeEffect hands to MakeExclamation, for the man from
    // 3220 and for the woman from 3230. Reordering the words would change the labels but not the
    // sounds.
    const char* words[7] = {"hey", "whoa", "yeah", "oh", "ha", "wow", "hi-yah"};
    for (int k = 0; k < 7; ++k) list.push_back({3220 + k, std::string("man: ") + words[k], SoundKind::kEffect});
    for (int k = 0; k < 7; ++k) list.push_back({3230 + k, std::string("woman: ") + words[k], SoundKind::kEffect});
    list.push_back({3241, "boat scrape, deep", SoundKind::kEffect});
    list.push_back({3242, "boat scrape, shallow", SoundKind::kEffect});
    list.push_back({3243, "paddle stroke", SoundKind::kEffect});
    list.push_back({3245, "fish jump", SoundKind::kEffect});
    const char* waters[5] = {"lapping water", "riffle", "rapid", "strong rapid", "roaring rapids"};
    // s is the water number MakeEffect recovers as n - 3260, hence s - 1 for the name: 3261 is
    // lapping water and 3265 the roaring rapids.
    for (int s = 1; s <= 5; ++s) list.push_back({3260 + s, waters[s - 1], SoundKind::kLoop});
    // The count has to agree with the range 3800 to 3819 in MakeEffect and with the 20 recipes
    // behind MakeBirdCall.
    for (int call = 0; call < 20; ++call) {
      list.push_back({3800 + call, "bird call " + std::to_string(call), SoundKind::kEffect});
    }
    for (int piece = 1; piece <= 5; ++piece) {
      list.push_back({4000 + piece, "digital music " + std::to_string(piece), SoundKind::kDigitalMusic});
    }
    list.push_back({5001, "fight music", SoundKind::kDigitalMusic});
    return list;
  }();
  return sounds;
}

// Effects and loops become one wave resource, and music becomes a MIDI resource; digital music
// gives both a MIDI resource and a wave among the media files. Each false return has first passed
// its reason to data.Fail.
bool MakeGameSound(const GameSound& sound, DataSet& data) {
  if (sound.kind == SoundKind::kEffect || sound.kind == SoundKind::kLoop) {
    std::string wave = MakeEffect(sound.number);
    if (wave.empty()) {
      data.Fail(FileName(sound.number, "wav") + ": no recipe");
      return false;
    }
    data.AddResource(FileName(sound.number, "wav"), std::move(wave));
    return true;
  }
  // Only the two music kinds get this far, and both are composed from the same table.
  const auto piece = Pieces().find(sound.number);
  if (piece == Pieces().end()) {
    data.Fail(FileName(sound.number, "mid") + ": no piece");
    return false;
  }
  std::string midi = ComposeMidi(piece->second);
  if (sound.kind == SoundKind::kDigitalMusic) {
    // Streamed from disk when digital music is on; the MIDI file plays when it is off.
    std::string wave;
    // Rendering reads midi, so it has to come before the move into AddResource below. It also
    // means that a failed render adds neither of the piece's two files.
    if (!RenderMidiToWave(midi, wave)) {
      data.Fail(FileName(sound.number, "wav") + ": cannot be rendered (is fluid-soundfont-gm installed?)");
      return false;
    }
    data.media_files[FileName(sound.number, "wav")] = std::move(wave);
  }
  data.AddResource(FileName(sound.number, "mid"), std::move(midi));
  return true;
}

// Stops at the first sound that fails and leaves those already added in data. Nothing is returned,
// so the failure shows only through what data.Fail recorded.
void AddSoundContent(DataSet& data) {
  for (const GameSound& sound : GameSounds()) {
    if (!MakeGameSound(sound, data)) return;
  }
}
