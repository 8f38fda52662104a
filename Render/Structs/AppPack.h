#pragma once
// A reusable job pack, found by its _cid.
#include "Render/Structs/Effect.h"
#include "Render/Structs/Prop.h"

namespace Render {

struct Job;

struct AppPack {
    OptStr _cid;
    OptStr type;
    OptStr name;
    OptStr desc;
    OptStr scope;
    List<Job> jobs;
    List<Effect> effects;
    List<I18nConfig> t;
    Map<Prop> props;
    JsonMap _props;   // key "__props": prop values, filled when the pack runs
    JsonMap _propsT;  // key "__propsT": translated prop values

    static const Fields::Table<AppPack>& Fields();
};

}  // namespace Render
