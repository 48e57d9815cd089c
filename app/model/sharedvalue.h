// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>
#include <optional>
#include <utility>

// Immutable values on the heap, shared by the copies of the record that holds them. The list keeps
// a hundred thousand items by value; what an item holds but rarely changes is kept out of it.

// Always holds a value (a default-constructed one until given another).
template<typename T> class SharedValue
{
public:
    SharedValue() = default;
    SharedValue(T value)
        : m_value(std::make_shared<const T>(std::move(value)))
    { }

    const T& operator*() const { return m_value ? *m_value : empty(); }
    const T* operator->() const { return &**this; }

    friend bool operator==(const SharedValue& a, const SharedValue& b) { return a.m_value == b.m_value || *a == *b; }
    friend bool operator==(const SharedValue& a, const T& b) { return *a == b; }

private:
    static const T& empty()
    {
        static const T value{};
        return value;
    }

    std::shared_ptr<const T> m_value;
};

// A value or none, as std::optional.
template<typename T> class SharedOptional
{
public:
    SharedOptional() = default;
    SharedOptional(std::nullopt_t) { }
    SharedOptional(T value)
        : m_value(std::make_shared<const T>(std::move(value)))
    { }
    SharedOptional(const std::optional<T>& value)
        : m_value(value ? std::make_shared<const T>(*value) : nullptr)
    { }

    bool has_value() const { return m_value != nullptr; }
    explicit operator bool() const { return has_value(); }
    const T& operator*() const { return *m_value; }
    const T* operator->() const { return m_value.get(); }
    std::optional<T> toOptional() const { return m_value ? std::optional<T>(*m_value) : std::nullopt; }
    void reset() { m_value.reset(); }

    friend bool operator==(const SharedOptional& a, const SharedOptional& b)
    {
        if (a.m_value == b.m_value)
            return true;
        return a && b && *a == *b;
    }
    friend bool operator==(const SharedOptional& a, const T& b) { return a && *a == b; }
    friend bool operator==(const SharedOptional& a, std::nullopt_t) { return !a; }

private:
    std::shared_ptr<const T> m_value;
};
