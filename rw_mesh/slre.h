#pragma once
// A small backtracking regular-expression matcher over byte strings, used to
// recognise file formats from file names. No heap memory is used.
//
// Syntax: ^ $ . [set] [^set] (with ranges a-z) \d \s \S \xHH, \ before one
// of ^ $ ( ) . [ ] * + ? \ | for the character itself, ( ) groups, | branches,
// * + ? and the lazy forms *? +?. A leading "(?i)" makes the match
// case-insensitive. Behaviour worth knowing:
//  - a group takes its first alternative that matches with a positive length
//    (its last alternative whatever its length); it does not backtrack when
//    the rest of the pattern then fails;
//  - x* followed by more pattern needs at least one x ("a*b" does not match
//    "b"); with nothing after it, it may match nothing;
//  - a pattern starting with ^ is tried at offset 0 only.

// A captured group: start in the text and length.
struct SlreCapture {
  const char *ptr;
  int len;
};

enum SlreResult {
  SLRE_NO_MATCH = -1,
  SLRE_UNEXPECTED_QUANTIFIER = -2,
  SLRE_UNBALANCED_BRACKETS = -3,
  SLRE_INTERNAL_ERROR = -4,
  SLRE_INVALID_CHARACTER_SET = -5,
  SLRE_INVALID_METACHARACTER = -6,
  SLRE_CAPS_ARRAY_TOO_SMALL = -7,
  SLRE_TOO_MANY_BRANCHES = -8,
  SLRE_TOO_MANY_BRACKETS = -9,
};

// Matches the NUL-terminated pattern against text[0, text_len) (the text need
// not be NUL-terminated). Returns the offset just past the end of the first
// match, or a negative SlreResult. Group k (from 1, in the order of the
// opening parentheses) fills caps[k - 1]; caps may be NULL.
int slre_match(const char *pattern, const char *text, int text_len, SlreCapture *caps,
               int num_caps);

// 1 if the pattern matches somewhere in the NUL-terminated string, else 0.
// One capture is passed, so a pattern with two or more groups never matches.
int slre_match_one(const char *pattern, const char *string);
