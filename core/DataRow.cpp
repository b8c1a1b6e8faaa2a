#include "core/DataRow.hpp"

#include "core/Moji.hpp"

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

Moji* SplitLetterFromRow(const eng::ValueMap& row)
{
    Moji* m = Moji::create();
    m->setMondaiNum(RowInt(row, "MojiNum"));
    m->setRunel(RowText(row, "Runel"));
    m->setKanaYomi(RowText(row, "Kana"));
    m->setRomaYomi(RowText(row, "Roma"));
    m->SetMojiSpriteNum(RowInt(row, "No"));
    return m;
}
