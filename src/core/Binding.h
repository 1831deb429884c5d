#pragma once

#include "core/ChangeNotifier.h"

#include <functional>
#include <memory>

/// Access to a value that lives elsewhere: read it, write it, hear when it changes.
/// Copies are cheap and share the value. A binding must not outlive the value's owner.
template <typename T>
class Binding
{
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T &)>;

    Binding(Getter get, Setter set, const ChangeNotifier *notifier)
        : m_access(std::make_shared<Access>(std::move(get), std::move(set), notifier))
    {
    }

    /// A binding that owns its value: a draft, or a piece of view state.
    [[nodiscard]] static Binding holding(T initial)
    {
        const auto value = std::make_shared<T>(std::move(initial));
        const auto notifier = std::make_shared<ChangeNotifier>();
        const auto set = [value, notifier](const T &newValue) {
            *value = newValue;
            emit notifier->changed();
        };
        return {[value] { return *value; }, set, notifier.get()};
    }

    [[nodiscard]] T get() const { return m_access->get(); }

    /// The owner may refuse the write; `get()` tells what was kept.
    void set(const T &value) const
    {
        // An observer may destroy the widget that holds this very binding.
        const auto access = m_access;
        access->set(value);
    }

    /// Lets `edit` change a copy of the value, then writes it: several changes, one write.
    template <typename Edit>
    void update(Edit edit) const
    {
        T value = get();
        edit(value);
        set(value);
    }

    /// Calls `show` with the value now, and again whenever it differs, for as long as `context` lives.
    void observe(const QObject *context, std::function<void(const T &)> show) const
    {
        const auto shown = std::make_shared<T>(get());
        show(T(*shown));
        QObject::connect(notifier(), &ChangeNotifier::changed, context, [*this, shown, show = std::move(show)] {
            const T value = get();
            if (value == *shown)
                return;
            *shown = value;
            show(value);
        });
    }

    /// A binding to a part of the value: `read(whole)` gives it, `write(whole, part)` puts it back.
    template <typename Read, typename Write>
    [[nodiscard]] auto part(Read read, Write write) const
    {
        using Part = std::decay_t<std::invoke_result_t<Read, const T &>>;
        return Binding<Part>(
            [*this, read] { return std::invoke(read, get()); },
            [*this, write](const Part &part) { update([&](T &whole) { std::invoke(write, whole, part); }); },
            notifier());
    }

    [[nodiscard]] const ChangeNotifier *notifier() const { return m_access->notifier; }

private:
    struct Access
    {
        Access(Getter get, Setter set, const ChangeNotifier *notifier)
            : get(std::move(get))
            , set(std::move(set))
            , notifier(notifier)
        {
        }

        Getter get;
        Setter set;
        const ChangeNotifier *notifier;
    };

    std::shared_ptr<const Access> m_access;
};
