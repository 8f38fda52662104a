#include "Render/Structs/Job.h"

#include "Render/Structs/Constants.h"

namespace Render {

const Fields::Table<JobArgs>& JobArgs::Fields() {
    using namespace Fields;
    using A = JobArgs;
    static const Table<A> table{
        F<&A::key>("key"),   F<&A::code>("code"),   F<&A::open>("open"),     F<&A::volume>("volume"),
        F<&A::type>("type"), F<&A::width>("width"), F<&A::height>("height"), F<&A::delay>("delay"),
    };
    return table;
}

const Fields::Table<JobFrom>& JobFrom::Fields() {
    using namespace Fields;
    static const Table<JobFrom> table{F<&JobFrom::from>("from")};
    return table;
}

const Fields::Table<JobCondition>& JobCondition::Fields() {
    using namespace Fields;
    static const Table<JobCondition> table{
        F<&JobCondition::a>("a"),
        F<&JobCondition::b>("b"),
        F<&JobCondition::op>("op"),
    };
    return table;
}

const Fields::Table<JobIf>& JobIf::Fields() {
    using namespace Fields;
    static const Table<JobIf> table{
        F<&JobIf::_cid>("_cid"), F<&JobIf::type>("type"), F<&JobIf::to>("to"),
        F<&JobIf::conds>("conds"), F<&JobIf::jobs>("jobs"),
    };
    return table;
}

const Fields::Table<JobElse>& JobElse::Fields() {
    using namespace Fields;
    static const Table<JobElse> table{
        F<&JobElse::to>("to"),
        F<&JobElse::jobs>("jobs"),
    };
    return table;
}

const Fields::Table<Job>& Job::Fields() {
    using namespace Fields;
    using J = Job;
    static const Table<J> table{
        F<&J::_cid>("_cid"),
        F<&J::type>("type").WithDefault(Constants::JOB::BIND),
        F<&J::isActive>("isActive"),
        F<&J::renderOnTemplatePath>("renderOnTemplatePath"),
        F<&J::renderOnSceneType>("renderOnSceneType"),
        F<&J::delay>("delay"),
        F<&J::repeat>("repeat"),
        F<&J::t>("t"),
        F<&J::from>("from"),
        F<&J::to>("to"),
        F<&J::name>("name"),
        F<&J::forString>("for"),
        F<&J::ifs>("ifs"),
        F<&J::elseObj>("else"),
        F<&J::eventName>("event"),
        F<&J::element>("element"),
        F<&J::jobs>("jobs"),
        F<&J::effects>("effects"),
        F<&J::useAsync>("useAsync"),
        F<&J::action>("action"),
        F<&J::payload>("payload"),
        F<&J::command>("command"),
        F<&J::args>("args"),
        F<&J::key>("key"),
        F<&J::paramsObj>("params"),
        F<&J::openURL>("openURL"),
        F<&J::_sortOrder>("__sortOrder"),
        F<&J::_pack>("__pack"),
    };
    return table;
}

}  // namespace Render
