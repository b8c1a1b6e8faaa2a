/*
 * Turns elements of parsed data files into plain ints and strings, by two routes. RowInt and
 * RowText convert whatever they find, while a Row made by DataLoad::row sends its reads through
 * find, which checks the type and passes complaints to the load. A Row holds references to both
 * the load and the element, so neither may go away before it.
 */
#include "core/DataRow.hpp"

#include "core/Moji.hpp"
#include "engine/base/Log.hpp"

int RowInt(const eng::ValueMap& row, const char* key)
{
    auto it = row.find(key);
    return it == row.end() ? 0 : it->second.asInt();
}

std::string RowText(const eng::ValueMap& row, const char* key)
{
    auto it = row.find(key);
    return it == row.end() ? std::string() : it->second.asString();
}

DataLoad::Row DataLoad::row(const char* file, const eng::ValueVector& rows, std::size_t index)
{
    Row r(*this, file, rows.at(index), index);
    if (r.element_.getType() != eng::Value::Type::Map)
        report(std::string(file) + ": element " + std::to_string(index + 1) + ": not a dictionary");
    return r;
}

void DataLoad::report(const std::string& message)
{
    // The full text is the key: insert gives true only for a message not yet in the set, so a
    // repeated read logs nothing.
    if (reported_.insert(message).second)
        eng::Log::error("data", message);
}

DataLoad::Row::Row(DataLoad& load, const char* file, const eng::Value& element, std::size_t index)
    : load_(load), file_(file), element_(element), index_(index)
{
}

const eng::Value* DataLoad::Row::find(const char* key, eng::Value::Type type, bool required)
{
    // An element that is no dictionary was reported as a whole.
    if (element_.getType() != eng::Value::Type::Map)
        return nullptr;
    const eng::ValueMap& e = element_.asValueMap();
    auto it = e.find(key);
    if (it != e.end() && it->second.getType() == type)
        return &it->second;
    // Only absence is forgiven for an optional key; one present with the wrong type goes on to be
    // reported.
    if (it == e.end() && !required)
        return nullptr;

    std::string where = std::string(file_) + ": element " + std::to_string(index_ + 1);
    auto no = e.find("No");
    if (no != e.end() && (no->second.isNumber() || no->second.getType() == eng::Value::Type::String))
        where += " (No " + no->second.asString() + ")";
    const char* what = it == e.end() ? "missing"
                       : type == eng::Value::Type::Integer ? "is not an integer"
                                                           : "is not a string";
    load_.report(where + ": key \"" + key + "\" " + what);
    // A mistyped value is still handed back, so Int converts it with asInt instead of falling to
    // 0.
    return it == e.end() ? nullptr : &it->second;
}

int DataLoad::Row::Int(const char* key)
{
    const eng::Value* v = find(key, eng::Value::Type::Integer, true);
    return v ? v->asInt() : 0;
}

std::string DataLoad::Row::Text(const char* key)
{
    const eng::Value* v = find(key, eng::Value::Type::String, true);
    return v ? v->asString() : std::string();
}

int DataLoad::Row::OptInt(const char* key)
{
    const eng::Value* v = find(key, eng::Value::Type::Integer, false);
    return v ? v->asInt() : 0;
}

Moji* SplitLetterFromRow(DataLoad::Row& row)
{
    Moji* m = Moji::create();
    m->setMondaiNum(row.Int("MojiNum"));
    m->setRunel(row.Text("Runel"));
    m->setKanaYomi(row.Text("Kana"));
    m->setRomaYomi(row.Text("Roma"));
    m->SetMojiSpriteNum(row.Int("No"));
    return m;
}
