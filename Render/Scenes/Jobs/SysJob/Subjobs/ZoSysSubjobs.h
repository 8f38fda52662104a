#pragma once
// The player commands. Each works on the scene it runs on; with no scene it does nothing. Commands
// that change a player setting write it into the env row of the system database and raise the
// scene's FireWatchHandler with the path; commands that move the story go through the scene's
// NextScene or its model's delegates.
#include <string>

#include "Render/Scenes/Jobs/SysJob/ZoSysSubjob.h"

namespace Render {

// Hides the overlays through the scene's OnSnapshot hook, captures the screen into the data file
// "screenshot" and, 500 ms later, writes slot `key` with the snapshot and the playing sounds into the
// system database file. That second half is the story's (App::RunWhileStoryRuns): it runs when the
// scene or plugin has left meanwhile, and at once when the story ends first; a story already gone
// gets an error line instead. The overlays show again whatever happens to the save; no hook, no save.
class ZoSysSaveSubjob : public ZoSysSubjob {
public:
    void Execute(ZoScene* scene) override;
    // The second half: snapshot (the built-in one when the capture failed or can't be read), slot,
    // file. It needs nothing of the scene, which may be none.
    static void SaveCb(ZoScene* scene, const std::string& key, bool captured = true);
};

// Moves to slot `key`'s scene with its databases and sounds; nothing while the scene's events are
// stopped or when there is no such slot.
class ZoSysLoadSubjob : public ZoSysSubjob {
public:
    void Execute(ZoScene* scene) override;
};

// Restarts the story with a fresh game database.
class ZoSysReloadSubjob : public ZoSysSubjob {
public:
    void Execute(ZoScene* scene) override;
};

class ZoSysLanguageSubjob : public ZoSysSubjob {
public:
    void Execute(ZoScene* scene) override;
};

// Replays CG `key` (from 1); a key outside the gallery does nothing.
class ZoSysCgSubjob : public ZoSysSubjob {
public:
    void Execute(ZoScene* scene) override;
};

class ZoSysCgOpenSubjob : public ZoSysSubjob {
public:
    void Execute(ZoScene* scene) override;
};

// A channel volume: the command names the channel (music, sound or voice) and the elements it sets.
class ZoSysMusicSubjob : public ZoSysSubjob {
public:
    void Execute(ZoScene* scene) override;
};
class ZoSysSoundSubjob : public ZoSysMusicSubjob {};
class ZoSysVoiceSubjob : public ZoSysMusicSubjob {};

class ZoSysResolutionSubjob : public ZoSysSubjob {
public:
    void Execute(ZoScene* scene) override;
};

class ZoSysExitSubjob : public ZoSysSubjob {
public:
    void Execute(ZoScene* scene) override;
};

class ZoSysInitDbSubjob : public ZoSysSubjob {
public:
    void Execute(ZoScene* scene) override;
};

// Locks CG `key` again: its row's id matched as a number or as the number's text.
class ZoSysEmptyCgSubjob : public ZoSysSubjob {
public:
    void Execute(ZoScene* scene) override;
};

class ZoSysEmptySaveSubjob : public ZoSysSubjob {
public:
    void Execute(ZoScene* scene) override;
};

class ZoSysAutoplaySubjob : public ZoSysSubjob {
public:
    void Execute(ZoScene* scene) override;
};

}  // namespace Render
