// The catalogue rows that have a picture, as the unit pictures need them.
#pragma once

#include <string>
#include <vector>

#include "art.h"

namespace art {

struct UnitRow {
    int index = 0;
    int category = 0;
    int subtype = 0;
    int tonnes = 0;
    std::string name;
    std::string folder;
    std::string picture;
};

std::vector<UnitRow> CatalogueRows();
std::string UnitPicturePath(const UnitRow& row);
void DrawUnitPicture(Picture& p, const UnitRow& row);

}  // namespace art
