#pragma once
// Scene fields that are one of a few names ("Horizontal", "MiddleCenter"). A type opts in with
// a table:
//
//   template <> struct EnumNames<FillMethod> { static constexpr std::pair<std::string_view, FillMethod> table[] = {...}; };
//
// An enum whose scene files give numbers, any of its underlying type and not only the named
// ones, adds `static constexpr bool numbers = true;`.
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/field_codec.h"

namespace aj {

template <class E>
struct EnumNames;  // specialise with: static constexpr std::pair<std::string_view, E> table[] = {...};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : FieldCodecNoRemap<E> {
    static std::vector<std::string> choices() {
        std::vector<std::string> all;
        for (const auto& [name, value] : EnumNames<E>::table) all.emplace_back(name);
        return all;
    }
    static bool read(E& v, const nlohmann::json& j, LoadContext& ctx) {
        if constexpr (requires { EnumNames<E>::numbers; }) {
            if (j.is_number_integer()) return v = static_cast<E>(j.get<std::underlying_type_t<E>>()), true;
        }
        if (j.is_string()) {
            const std::string s = j.get<std::string>();
            for (const auto& [name, value] : EnumNames<E>::table)
                if (name == s) return v = value, true;
        }
        std::string all;
        for (const auto& [name, value] : EnumNames<E>::table) all += (all.empty() ? "" : ", ") + std::string(name);
        ctx.error("expected one of " + all);
        return false;
    }
};

}  // namespace aj
