/*
 * Looks for mistakes in steps that are already read, by handing each one to the check function in
 * the row of its kind. check_scenario stops at the first problem and puts the step's place and
 * text before it. The single checks return an empty string when they find nothing wrong, and so
 * does the whole pass.
 */
#include "app/runner/scenario_check.hpp"

#include "engine/log/log_text.hpp"
#include "engine/output/output_folder.hpp"

namespace crumb {

namespace {

// The problem with a call of `method` (with a number or not) on scripts of `classes`.
std::string call_problem(const std::vector<const ScriptClass*>& classes, const ScenarioStep& s,
                         const std::string& not_found) {
    // Both flags gather over the whole list: with several classes, a number passes once one
    // class's method of that name takes it.
    bool found = false;
    bool takes_int = false;
    for (const ScriptClass* c : classes)
        if (const MethodSlot* slot = c->method(s.method)) {
            found = true;
            takes_int = takes_int || slot->takes_int;
        }
    if (!found) return not_found;
    if (s.arg && !takes_int) return quote_name(s.method) + " takes no number";
    return {};
}

}  // namespace

std::string check_frames(const ScenarioStep& s, const ScriptRegistry&, double fps) {
    // At 60 frames a second the limit is 86400 * 60 = 5184000 frames; the count itself passes.
    if (static_cast<double>(s.frames) > kMaxScenarioSeconds * fps)
        return std::to_string(s.frames) + " frames is more than a simulated day";
    return {};
}

std::string check_shot(const ScenarioStep& s, const ScriptRegistry&, double) {
    if (auto refused = OutputFolder::refusal(s.name))
        return *refused + ": pictures go below the output folder (--shots DIR)";
    return {};
}

std::string check_call(const ScenarioStep& s, const ScriptRegistry& scripts, double) {
    // A lone "@" has no class name behind it and is treated as an object name.
    if (s.name.size() > 1 && s.name[0] == '@') {
        const ScriptClass* c = scripts.find(s.name.substr(1));
        if (!c) return "no script class " + quote_name(s.name.substr(1));
        return call_problem(
            {c}, s, "class " + quote_name(c->name) + " has no method " + quote_name(s.method));
    }
    // The object is not looked up here, so one class with the method is enough.
    std::vector<const ScriptClass*> all;
    scripts.for_each([&](const ScriptClass& c) { all.push_back(&c); });
    return call_problem(all, s, "no script class has a method " + quote_name(s.method));
}

std::string check_scenario(const std::vector<ScenarioStep>& steps, const std::string& file,
                           const ScriptRegistry& scripts, double fps) {
    for (const ScenarioStep& s : steps) {
        std::string problem = s.kind->check ? s.kind->check(s, scripts, fps) : "";
        if (!problem.empty())
            return printable((s.file.empty() ? file : s.file) + ":" + std::to_string(s.line) +
                                 ": " + s.text,
                             300) +
                   ": " + problem;
    }
    return {};
}

}  // namespace crumb
