#pragma once
// The parser of comma-separated number lists given on command lines.

#include <vector>

// Cuts `text` at every comma and reads each piece as a decimal int the way
// strtol does with base 10 (leading blanks, optional sign, digits up to the
// first other character; no digits gives 0; values beyond the int range give
// the nearest limit). The count is the number of commas plus one. Returns 0.
int string_explode_numbers(const char *text, int *count, std::vector<int> *list);
