#pragma once
// The two repeated row groups of the statement of matters, kept apart from its row table.
#include "xml_tree.h"

#include <string>
#include <string_view>
#include <vector>

#include "rows.h"

// Item 13: one group of rows per frequency entry below the statement element.
void JikoushoFrequencyRows(XmlNode statement, Rows& rows);

// Item 15: the remarks rows, or none when the application states no remark at all.
void JikoushoRemarkRows(XmlNode statement, Rows& rows);

// The text cut into pieces of `size` characters (not bytes). There is always one piece more than
// whole pieces fit, so a text whose length is a multiple of size ends with an empty piece.
std::vector<std::string> CharacterPieces(std::string_view text, size_t size);
