#pragma once
// The story vocabulary.

namespace Render::Constants {

// Element types.
namespace ELEMENT {
inline constexpr const char* BACKGROUND = "bg";
inline constexpr const char* BUTTON = "btn";
inline constexpr const char* COMPONENT = "component";
inline constexpr const char* IMAGE = "img";
inline constexpr const char* INPUT = "input";
inline constexpr const char* SPRITE_SHEET = "spriteSheet";
inline constexpr const char* TEXT = "text";
inline constexpr const char* ANIMATION = "animation";
inline constexpr const char* GROUP = "group";
inline constexpr const char* GAMELOG = "gameLog";
inline constexpr const char* AUDIO = "audio";
inline constexpr const char* MUSIC = "music";
inline constexpr const char* SOUND = "sound";
inline constexpr const char* VOICE = "voice";
inline constexpr const char* VIDEO = "video";
inline constexpr const char* SPINE = "spine";
inline constexpr const char* LIVE2D = "live2d";
}  // namespace ELEMENT

// Job types.
namespace JOB {
inline constexpr const char* BIND = "bind";
inline constexpr const char* IF = "if";
inline constexpr const char* DB = "db";
inline constexpr const char* PROP = "prop";
inline constexpr const char* ELEMENT = "element";
inline constexpr const char* AUDIO = "audio";
inline constexpr const char* PACK = "pack";
inline constexpr const char* SCENE = "scene";
inline constexpr const char* SCENE_TRANSITION = "sceneTransition";
inline constexpr const char* PLUGIN = "plugin";
inline constexpr const char* SYS = "sys";
}  // namespace JOB

// System commands of a "sys" job.
namespace SYS {
inline constexpr const char* SAVE = "save";
inline constexpr const char* LOAD = "load";
inline constexpr const char* RELOAD = "reload";
inline constexpr const char* LANGUAGE = "language";
inline constexpr const char* MUSIC = "music";
inline constexpr const char* SOUND = "sound";
inline constexpr const char* VOICE = "voice";
inline constexpr const char* RESOLUTION = "resolution";
inline constexpr const char* CG = "cg";
inline constexpr const char* CG_OPEN = "cgOpen";
inline constexpr const char* EXIT = "exit";
inline constexpr const char* INIT_DB = "initDb";
inline constexpr const char* EMPTY_CG = "emptyCg";
inline constexpr const char* EMPTY_SAVE = "emptySave";
inline constexpr const char* AUTOPLAY = "autoplay";
}  // namespace SYS

// Effect types.
namespace EFFECT {
inline constexpr const char* ANIMATE = "animate";
inline constexpr const char* FILTER = "filter";
inline constexpr const char* MASK = "mask";
inline constexpr const char* PACK = "pack";
}  // namespace EFFECT

// Scene keywords: scene types and the "for" of scene jobs.
namespace SCENE {
inline constexpr const char* INIT = "init";
inline constexpr const char* NEXT = "next";
inline constexpr const char* OPEN = "open";
inline constexpr const char* EXIT_CG_PLAYBACK = "exit_cg_playback";
inline constexpr const char* DEFAULT = "default";
inline constexpr const char* FOLDER = "folder";
inline constexpr const char* IF = "if";
inline constexpr const char* OPTIONS = "options";
inline constexpr const char* STAY = "stay";
inline constexpr const char* TO = "to";
inline constexpr const char* USER_IF = "user_if";
}  // namespace SCENE

}  // namespace Render::Constants
