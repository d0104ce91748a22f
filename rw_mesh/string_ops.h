#pragma once
// String operations of the format library's text readers.
//
// Blanks (the trim set) and word separators are the same five characters:
// space, TAB, LF, VT and CR (not form feed). A word is a maximal run of other
// characters. Character sets are NUL-terminated; only their first 255
// characters are looked at.
//
// The in-place trims work on NUL-terminated strings. The word operations work
// on string views and never copy: a word is a view into the text.

#include <string_view>

// The blanks, as a character set.
inline constexpr const char *RW_MESH_BLANKS = " \t\r\n\v";

// Index of c (as an unsigned byte) in set, or -1.
int in_charset(int c, const char *set);
// Removes the leading characters of s that are in set; the new length.
int string_ltrim_charset(char *s, const char *set);
// Removes the trailing characters of s that are in set; the new length.
int string_rtrim_charset(char *s, const char *set);
// Removes set characters at the end, then at the start; the new length.
int string_trim_charset(char *s, const char *set);
// string_trim_charset with the blanks.
int string_trim(char *s);
// The view without its leading and trailing blanks.
std::string_view string_trim_view(std::string_view s);

// 1 if s is an optional single '+' or '-' followed by one or more decimal
// digits and nothing else, else 0.
int string_is_integer(std::string_view s);
// Number of words in s.
int string_count_of_words(std::string_view s);
// *word = the first word of text (text unchanged). 0 if text is empty, else
// 1, also when it holds only separators (*word is then empty).
int string_get_word(std::string_view text, std::string_view *word);
// Takes the first word off the front of *text: *word = the word, and *text
// loses the separators before it, the word and the separators after it, so
// that it begins with its next word. 1 when a word was found; 0 when the text
// is empty or holds only separators (both views are then empty).
int string_cut_word(std::string_view *text, std::string_view *word);
