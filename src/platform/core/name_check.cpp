/*
 * Checks names that a scene gave as text and logs one warning for each check that fails, also
 * counting it. The checks return early when there is nothing to report; otherwise they build the
 * end of their message with where(), so type, field, object path and file read alike in each
 * warning.
 */
#include "platform/core/name_check.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"

namespace aj {

std::string NameCheck::where(std::string_view field) const {
    const TypeInfo* type = component_.type();
    return std::string(type ? type->name : "component") + "." + std::string(field) + " of '" +
           component_.gameObject().path() + "' in " + file_;
}

void NameCheck::name(bool known, std::string_view field, std::string_view value) {
    if (known) return;
    ++failures_;
    log().warning("unknown name '" + std::string(value) + "' in " + where(field));
}

void NameCheck::method(const GameObject* target, std::string_view field, std::string_view method) {
    if (method.empty()) return;
    if (target)
        for (const auto& c : target->components())
            if (c->type() && c->type()->method(method)) return;
    // A null target falls through to here as well, so a non-empty method name on no object counts
    // as a failure.
    ++failures_;
    log().warning("unknown method '" + std::string(method) + "' in " + where(field) + ": " +
                  (target ? "no component of '" + target->path() + "' has it" : "it names no object"));
}

void NameCheck::role(std::string_view field, const GameObject* holder, const ChildRole& role) {
    if (!holder || role.in(holder)) return;
    ++failures_;
    log().warning("missing role '" + std::string(role.name) + "' (" + role.place() + ") of '" + holder->path() +
                  "' in " + where(field));
}

}  // namespace aj
