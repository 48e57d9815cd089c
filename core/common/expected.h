// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <utility>
#include <variant>

// A value or the error that took its place.
template<typename T, typename E> class Expected
{
public:
    // Both constructors are implicit, so a function can simply return a value or an error. T and E
    // must be different types, or the two would clash.
    Expected(T value)
        : m_content(std::in_place_index<0>, std::move(value))
    { }
    Expected(E error)
        : m_content(std::in_place_index<1>, std::move(error))
    { }

    bool hasValue() const { return m_content.index() == 0; }
    explicit operator bool() const { return hasValue(); }
    // Check hasValue() first: std::get throws std::bad_variant_access when the other alternative
    // is held.
    const T& value() const { return std::get<0>(m_content); }
    T& value() { return std::get<0>(m_content); }
    const E& error() const { return std::get<1>(m_content); }
    const T& operator*() const { return value(); }
    const T* operator->() const { return &value(); }

private:
    std::variant<T, E> m_content;
};
