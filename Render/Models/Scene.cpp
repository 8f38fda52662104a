/*
 * Decides which way the story's if jobs go. ConditionObjParse compares two sides, BranchHolds
 * joins the conditions of one branch, and the two Run methods return the jobs or the target scene
 * of the first branch that holds, or else those of the else part. Nothing is executed here; the
 * caller acts on the result. Malformed conditions throw std::invalid_argument, which passes
 * through to the caller.
 */
#include "Render/Models/Scene.h"

#include <cmath>
#include <stdexcept>

#include "Render/Models/TypeString.h"
#include "Render/Utils/Float.h"

namespace Render::Models {

namespace {

// The text of a condition side; absent values, objects and arrays are errors.
std::string RawText(const Engine::Json& v, const char* side) {
    if (auto text = Fields::ScalarText(v)) return *text;
    if (v.is_null()) throw std::invalid_argument(std::string("condition side ") + side + " is absent");
    throw std::invalid_argument(std::string("condition side ") + side + " is a JSON " + v.type_name());
}

bool ListHoldsText(const Engine::Json& list, const std::string& text) {
    for (const auto& item : list)
        if (item.is_string() && item.get_ref<const std::string&>() == text) return true;
    return false;
}

// Text items do not match here, even when they look like numbers.
bool ListHoldsNumber(const Engine::Json& list, float number) {
    for (const auto& item : list) {
        // The item is narrowed to float first: 0.1 as a double differs from 0.1 as a float, and
        // the two would not compare equal.
        if (item.is_number_float() && static_cast<float>(item.get<double>()) == number) return true;
        if (item.is_number_integer() && std::isfinite(number)) {
            // Whole-number items are compared with the fraction cut off, so 2.7 matches the
            // integer 2 but not the float 2.0. Infinity and NaN are kept out by the check above.
            const double whole = std::trunc(static_cast<double>(number));
            if (item.is_number_unsigned() ? static_cast<double>(item.get<unsigned long long>()) == whole
                                          : static_cast<double>(item.get<long long>()) == whole)
                return true;
        }
    }
    return false;
}

bool BranchHolds(const JobIf& branch, const JsonMap& parameters) {
    if (!branch.conds) throw std::invalid_argument("an if branch has no conds list");
    // No conditions means that the branch holds, for "oneOf" as well.
    if (branch.conds->empty()) return true;
    if (branch.type == "oneOf") {
        for (const auto& cond : *branch.conds)
            if (Scene::ConditionObjParse(cond.a, cond.b, cond.op, parameters)) return true;
        return false;
    }
    // Goes through the whole list even after a failure, so a malformed later condition still
    // throws; "oneOf" stops at the first hit.
    bool all = true;
    for (const auto& cond : *branch.conds)
        if (!Scene::ConditionObjParse(cond.a, cond.b, cond.op, parameters)) all = false;
    return all;
}

}  // namespace

bool Scene::ConditionObjParse(const JobFrom& a, const JobFrom& b, const OptStr& op, const JsonMap& parameters) {
    const Engine::Json* params = parameters ? parameters.get() : nullptr;
    const std::string aRaw = RawText(a.from, "a");
    // An "=" in the raw text of a, looked for before evaluation, makes the comparison numeric;
    // side b has no say in it.
    const bool numeric = aRaw.find('=') != std::string::npos;
    const std::string aText = TypeString::Stringlize(aRaw, params);
    const float aNumber = Float::FromString(aText);

    Engine::Json list = Engine::Json::array();
    std::string bText;
    float bNumber = 0;
    // A list on side b leaves its text empty and its number 0 for the plain operators. A single
    // value leaves the list empty, so "in" fails and "notIn" holds.
    if (b.from.is_array()) {
        for (const auto& item : b.from)
            list.push_back(item.is_string() ? Engine::Json(TypeString::Stringlize(item.get<std::string>(), params))
                                            : item);
    } else {
        bText = TypeString::Stringlize(RawText(b.from, "b"), params);
        bNumber = Float::FromString(bText);
    }

    const std::string o = op.value_or("");
    if (!numeric) {
        if (o == "=") return aText == bText;
        if (o == "!=") return aText != bText;
        if (o == "in" || o == "oneOf") return ListHoldsText(list, aText);
        if (o == "notIn") return !ListHoldsText(list, aText);
        // Ordering operators have no meaning for text, so "10" > "9" is false here, as is an
        // unknown or absent operator.
        return false;
    }
    if (o == "=") return aNumber == bNumber;
    if (o == "!=") return aNumber != bNumber;
    if (o == ">") return aNumber > bNumber;
    if (o == "<") return aNumber < bNumber;
    if (o == ">=") return aNumber >= bNumber;
    if (o == "<=") return aNumber <= bNumber;
    if (o == "in" || o == "oneOf") return ListHoldsNumber(list, aNumber);
    if (o == "notIn") return !ListHoldsNumber(list, aNumber);
    return false;
}

List<Render::Job> Scene::RunIfJobs(const List<Render::Job>& jobs, const JsonMap& parameters) {
    if (!jobs) return nullptr;
    for (const auto& job : *jobs) {
        // The first job that has branches decides, and later jobs are not looked at. Null comes
        // back when no job has any or when the chosen part has no jobs.
        if (!job.ifs || job.ifs->empty()) continue;
        for (const auto& branch : *job.ifs)
            if (BranchHolds(branch, parameters)) return branch.jobs;
        return job.elseObj.jobs;
    }
    return nullptr;
}

OptStr Scene::RunSceneIfJobs(const List<Render::Job>& jobs, const JsonMap& parameters) {
    if (!jobs) return std::nullopt;
    for (const auto& job : *jobs) {
        // Unlike RunIfJobs, an empty branch list is not skipped: that job decides at once with its
        // else target.
        if (!job.ifs) continue;
        for (const auto& branch : *job.ifs)
            if (BranchHolds(branch, parameters)) return branch.to;
        return job.elseObj.to;
    }
    return std::nullopt;
}

}  // namespace Render::Models
