#pragma once

#include "ui/theme/FormSetting.h"

#include <QList>
#include <functional>
#include <utility>

namespace vido {

// A sheet's picker or segments row over values and their titles, which may
// change while the sheet is open: the form's value is the index of the
// current one, none chosen while the list lacks it.
template <class T>
FormSetting sheetChoice(SettingShape shape, std::function<QList<std::pair<T, QString>>()> cases,
                        std::function<T()> read, std::function<void(T)> write)
{
    const auto values = [cases] {
        QList<T> list;
        for (const auto& [value, title] : cases())
            list.append(value);
        return list;
    };
    FormSetting setting;
    setting.shape = std::move(shape);
    setting.options = [cases] {
        QStringList titles;
        for (const auto& [value, title] : cases())
            titles.append(title);
        return titles;
    };
    setting.read = [values, read = std::move(read)]() -> SettingValue { return int(values().indexOf(read())); };
    setting.write = [values, write = std::move(write)](const SettingValue& value) {
        const QList<T> list = values();
        const int index = std::get<int>(value);
        if (index >= 0 && index < list.size())
            write(list[index]);
    };
    return setting;
}

// The same over a list that stays.
template <class T>
FormSetting sheetChoice(SettingShape shape, QList<std::pair<T, QString>> cases, std::function<T()> read,
                        std::function<void(T)> write)
{
    return sheetChoice<T>(std::move(shape), [cases] { return cases; }, std::move(read), std::move(write));
}

} // namespace vido
