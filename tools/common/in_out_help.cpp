/*
 * Assembles the help body of the in/out programs: a format string whose only %s, in its first
 * line, is left for the program path.
 */
#include "tools/common/in_out_help.h"

#include "tools/common/program_frame.h"

std::string in_out_help_body(const char *input_line) {
  std::string body = "Call %s file_in [file_out]\n\n";
  body += input_line;
  body += "\n";
  body += kFiveFormatList;
  body += "Output file support formats:\n";
  body += kFiveFormatList;
  body += "Parameters\n\t-h\tprint this help\n";
  return body;
}
