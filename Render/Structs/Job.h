#pragma once
// One job of a lifecycle list, watch list, branch, pack or component, with its arguments and the
// branches and conditions of "if" jobs.
#include "Render/Structs/AppPack.h"
#include "Render/Structs/Element.h"

namespace Render {

// Arguments of a system command.
struct JobArgs {
    OptStr key;
    OptStr code;
    OptStr open;
    OptStr volume;
    OptStr type;
    OptStr width;
    OptStr height;
    OptStr delay;

    static const Fields::Table<JobArgs>& Fields();
};

struct JobFrom {
    Engine::Json from;

    static const Fields::Table<JobFrom>& Fields();
};

struct JobCondition {
    JobFrom a;
    JobFrom b;
    OptStr op;  // "=", "!=", ">", "<", ">=", "<=", "in", "oneOf", "notIn"

    static const Fields::Table<JobCondition>& Fields();
};

struct JobIf {
    OptStr _cid;
    OptStr type;  // "oneOf": one holding condition is enough; otherwise all must hold
    OptStr to;
    List<JobCondition> conds;
    List<Job> jobs;

    static const Fields::Table<JobIf>& Fields();
};

struct JobElse {
    OptStr to;
    List<Job> jobs;

    static const Fields::Table<JobElse>& Fields();
};

struct Job {
    OptStr _cid;
    OptStr type;  // "bind" when the key is absent
    OptStr isActive;
    OptStr renderOnTemplatePath;
    OptStr renderOnSceneType;
    OptStr delay;   // ms
    OptStr repeat;
    List<I18nConfig> t;
    JobFrom from;
    OptStr to;
    OptStr name;
    OptStr forString;  // key "for"
    List<JobIf> ifs;
    JobElse elseObj;    // key "else"
    OptStr eventName;   // key "event"
    OptStr element;
    List<Job> jobs;
    List<Effect> effects;
    bool useAsync = false;
    OptStr action;
    Element payload;
    OptStr command;
    JobArgs args;
    OptStr key;
    JsonMap paramsObj;  // key "params"
    OptStr openURL;
    int _sortOrder = 0;  // key "__sortOrder"
    AppPack _pack;       // key "__pack": the pack the job runs in, set on a copy when a pack runs it

    bool IsActive() const { return FlagOrTrue(isActive); }

    static const Fields::Table<Job>& Fields();
};

}  // namespace Render
