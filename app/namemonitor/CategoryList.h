#pragma once

#include "lib/codec/Category.h"

#include <wx/arrstr.h>

#include <cstdint>

// The 26 sample categories in the order the category choices list them: the main category's long
// name, then a blank and the sub-category's long name when it has one ("Strings Ensemble").
void GetCategoryStrings(wxArrayString& strings);
// The list index of the category, or 0xFFFFFFFF for a pair that is not listed.
uint32_t GetCategoryIndex(Dufa::VeskSmp::EMainCat category, uint8_t subCategory);
