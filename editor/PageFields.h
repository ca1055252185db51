#pragma once

#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "editor/DatabaseList.h"
#include "editor/PageRecords.h"
#include "records/TextUtil.h"

// What a page's controls show of a record and what they give back, apart
// from the windows: one table per record kind names each control with the
// field it shows.

enum class ControlKind { Text, Number, Choice };

// How a choice box finds the entry for a record's text.
enum class ChoiceSearch {
    // The first entry that begins with the text, letter case ignored; an
    // empty text selects nothing.
    Prefix,
    // The text goes into the box's edit field with nothing selected.
    None,
};

// Shown in a number field whose value has no meaning on the page.
inline const std::string kNoValue = "―";

// The text of each control, by id.
using ControlTexts = std::map<int, std::string>;

struct PageControl {
    int id = 0;
    ControlKind kind = ControlKind::Text;
};

// One control as a show writes it.
struct ShownControl {
    int id = 0;
    ControlKind kind = ControlKind::Text;
    std::string text;
    ChoiceSearch search = ChoiceSearch::Prefix;
    // A choice box whose search finds nothing selects the first entry that
    // begins with this text instead, when it is not empty.
    std::string fallback;
};

// A control of a page and the field of T that it shows.
template <class T>
struct FieldControl {
    int id = 0;
    ControlKind kind = ControlKind::Text;
    // The field of a text or choice control.
    std::string T::*text = nullptr;
    // The field of a number control.
    int T::*number = nullptr;
    // A number outside low..high is shown as kNoValue.
    int low = std::numeric_limits<int>::min();
    int high = std::numeric_limits<int>::max();
    // Stored for an empty number field instead of 0.
    std::optional<int> whenEmpty;
    ChoiceSearch search = ChoiceSearch::Prefix;
    std::string fallback;
};

template <class T>
FieldControl<T> TextField(int id, std::string T::*field) {
    FieldControl<T> control;
    control.id = id;
    control.text = field;
    return control;
}

template <class T>
FieldControl<T> ChoiceField(int id, std::string T::*field, ChoiceSearch search = ChoiceSearch::Prefix) {
    FieldControl<T> control = TextField(id, field);
    control.kind = ControlKind::Choice;
    control.search = search;
    return control;
}

// A number that shows kNoValue outside low..high.
template <class T>
FieldControl<T> NumberField(int id, int T::*field, int low = std::numeric_limits<int>::min(),
                            int high = std::numeric_limits<int>::max()) {
    FieldControl<T> control;
    control.id = id;
    control.kind = ControlKind::Number;
    control.number = field;
    control.low = low;
    control.high = high;
    return control;
}

// A number as its field shows it.
std::string NumberText(int value, int low, int high);
// A number field's text as stored.
int NumberValue(const std::string& text, std::optional<int> whenEmpty);
// A text field's text as stored: a record is one line of its data file, so
// a line break would cut it in two.
std::string FieldText(const std::string& text);

// The names of every record of a list, file after file: a choice box's
// entries.
template <class T>
std::vector<std::string> ChoiceNames(const DatabaseList<T>& list) {
    std::vector<std::string> names;
    for (const T& record : list.GetAllRecords()) names.push_back(record.name);
    return names;
}

// The controls of one page and what they showed since the last show.
//
// The page stores its controls whenever the pane says so, also when a record
// was only looked at. A control that still shows what the show wrote and
// that the user did not touch keeps the record's value: so a number shown as
// kNoValue, a text a choice box shows by another entry, and fields the page
// has no control for come back as they were.
template <class T>
class PageModel {
public:
    explicit PageModel(std::vector<FieldControl<T>> fields) : fields_(std::move(fields)) {}

    std::vector<PageControl> Controls() const {
        std::vector<PageControl> controls;
        for (const FieldControl<T>& field : fields_) controls.push_back({field.id, field.kind});
        return controls;
    }

    // The controls for a record, in the table's order.
    std::vector<ShownControl> Show(const T& record) const {
        std::vector<ShownControl> shown;
        for (const FieldControl<T>& field : fields_) {
            ShownControl control{field.id, field.kind, {}, field.search, field.fallback};
            control.text =
                field.kind == ControlKind::Number ? NumberText(record.*field.number, field.low, field.high)
                                                  : record.*field.text;
            shown.push_back(std::move(control));
        }
        return shown;
    }

    // What the controls show once a show has written them, read back. A box
    // that fills in an entry for an empty text makes a choice of its own,
    // which storing keeps, so its mark is the empty text.
    void Shown(const std::vector<ShownControl>& written, const ControlTexts& readBack) {
        shown_.clear();
        touched_.clear();
        for (const ShownControl& control : written) {
            auto read = readBack.find(control.id);
            shown_[control.id] =
                control.text.empty() || read == readBack.end() ? control.text : read->second;
        }
    }

    // The user changed the control, even if back to what it showed.
    void Touch(int id) { touched_.insert(id); }

    // Nothing shown yet: every control counts as changed.
    void Forget() {
        shown_.clear();
        touched_.clear();
    }

    // The controls whose text goes into the record: those touched and those
    // that show something else than after the show.
    ControlTexts Changed(const ControlTexts& current) const {
        ControlTexts changed;
        for (const auto& [id, text] : current) {
            auto shown = shown_.find(id);
            if (touched_.count(id) || shown == shown_.end() || shown->second != text) changed[id] = text;
        }
        return changed;
    }

    // What a number field the user has left shows: the decimal text of the
    // number storing takes from it. None for any other control, for one
    // that still shows what the show wrote (it keeps the record's value,
    // "―" included), and for an empty one that stores a value of its own.
    std::optional<std::string> LeftText(int id, const std::string& text) const {
        for (const FieldControl<T>& field : fields_) {
            if (field.id != id) continue;
            if (field.kind != ControlKind::Number || (text.empty() && field.whenEmpty)) return std::nullopt;
            if (Changed({{id, text}}).empty()) return std::nullopt;
            return ToString(NumberValue(text, field.whenEmpty), 10);
        }
        return std::nullopt;
    }

    // The record with the value of every changed control; what the page
    // does not show stays as the base has it.
    T Store(T base, const ControlTexts& current) const {
        const ControlTexts changed = Changed(current);
        for (const FieldControl<T>& field : fields_) {
            auto found = changed.find(field.id);
            if (found == changed.end()) continue;
            if (field.kind == ControlKind::Number)
                base.*field.number = NumberValue(found->second, field.whenEmpty);
            else
                base.*field.text = FieldText(found->second);
        }
        return base;
    }

private:
    std::vector<FieldControl<T>> fields_;
    ControlTexts shown_;
    std::set<int> touched_;
};
