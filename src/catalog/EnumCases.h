#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <array>
#include <optional>

// A table of an enumeration's cases with their raw values and English titles,
// in the order pickers and menus offer them.
template <typename E>
struct EnumCase {
    E value;
    const char* raw;
    const char* title;
};

template <typename E, std::size_t N>
class EnumCases {
public:
    constexpr EnumCases(const char* context, std::array<EnumCase<E>, N> cases)
        : m_context(context)
        , m_cases(cases)
    {
    }

    QString toString(E value) const { return QString::fromLatin1(find(value).raw); }

    // Only an exact, case-sensitive match of the whole text names a case.
    std::optional<E> fromString(QStringView raw) const
    {
        for (const auto& c : m_cases) {
            if (raw == QLatin1String(c.raw))
                return c.value;
        }
        return std::nullopt;
    }

    QString title(E value) const { return QCoreApplication::translate(m_context, find(value).title); }

    QList<E> allCases() const
    {
        QList<E> values;
        for (const auto& c : m_cases)
            values.append(c.value);
        return values;
    }

private:
    const EnumCase<E>& find(E value) const
    {
        for (const auto& c : m_cases) {
            if (c.value == value)
                return c;
        }
        return m_cases.front();
    }

    const char* m_context;
    std::array<EnumCase<E>, N> m_cases;
};
