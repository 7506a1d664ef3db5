#pragma once
// "palfile.dat": the colour tables as 39552 bytes without a header, in three sections:
//   0      32640  blend_table[a][b], a = 0..254, b = a + 1..255 (the upper triangle, row by row)
//   32640   3584  tint_tables[t][i], t = 0..13
//   36224   3328  ramp_tables[t][k], t = 1..13
// The diagonal and the lower triangle of the blend table follow from its symmetry.

// Reads the cache into the tables. 0 when the file cannot be opened or is not a regular file
// (the tables are then untouched); a file that ends early fills the missing entries with 255.
int read_colour_cache(const char* name);

// Writes the tables to the cache: into a new file of a unique name beside it, renamed over the
// cache only once every byte is written, so an interrupted or failed write never leaves a short
// cache behind.
// 1 when the cache was written, 0 when it could not be.
int write_colour_cache(const char* name);
