#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <typeinfo>

// Text usable as a template argument, so that a generic component base can spell its own name.
template <std::size_t N>
struct FixedText {
    constexpr FixedText(const char (&text)[N]) {
        for (std::size_t i = 0; i < N; ++i)
            chars[i] = text[i];
    }
    constexpr std::string_view View() const { return {chars, N - 1}; }
    char chars[N]{};
};

// Names of C++ types as people read them.
class TypeNames {
public:
    // The demangled, namespace-qualified name ("engine::Transform").
    static std::string Full(const std::type_info& type);

    // "Template<T>" at compile time, from T's component name. Generic component bases register
    // under it, so that every instantiation has a name of its own in the component registry.
    // Only read it once T is complete.
    template <FixedText Template, class T>
    static constexpr std::string_view Instantiation() {
        return {Composed<Template, T>.data(), Composed<Template, T>.size()};
    }

private:
    template <FixedText Template, class T>
    static constexpr auto Compose() {
        constexpr std::string_view outer = Template.View();
        constexpr std::string_view inner = T::kTypeName;
        std::array<char, outer.size() + inner.size() + 2> out{};
        std::size_t i = 0;
        for (char c : outer)
            out[i++] = c;
        out[i++] = '<';
        for (char c : inner)
            out[i++] = c;
        out[i++] = '>';
        return out;
    }
    template <FixedText Template, class T>
    static constexpr auto Composed = Compose<Template, T>();
};
