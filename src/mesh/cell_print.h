#pragma once
// Printing of cell type names and cells to standard output (no newline).

int _printf_cell_type_shortname(int type);
int _printf_cell_type_name(int type);
void _printf_cell(const int nodes[], int n, int type);
