#pragma once
// Byte-order reversal of 2-, 4- and 8-byte values in place. Each le2be
// function does exactly what its be2le partner does.

void le2be16(void *value);
void be2le16(void *value);
void le2be32(void *value);
void be2le32(void *value);
void le2be64(void *value);
void be2le64(void *value);
// Width 2, 4 or 8; nothing for other widths.
void le2be(void *value, int width);
void be2le(void *value, int width);

// Converts count values of the width between big-endian and machine order.
void vtk_swap_big_endian(void *values, long long count, int width);
