/*
 * Stores one command-line text for the process and splits such texts into arguments. The splitter
 * works on the text it is given and does not touch the stored one.
 */
#include "platform/CommandLine.h"

namespace platform {

namespace {

std::string g_commandLine;

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

void SetCommandLineFromArguments(int argc, const char* const* argv)
{
    std::string text;
    for (int i = 1; i < argc && argv; ++i) {
        std::string_view argument = argv[i] ? argv[i] : "";
        if (i > 1)
            text += ' ';
        // These are the characters IsSeparator accepts, so a quoted argument stays whole when
        // split again. A null entry counts as empty and is written as "".
        bool quote = argument.empty() || argument.find_first_of(" \t\r\n") != std::string_view::npos;
        if (quote)
            text += '"';
        text += argument;
        if (quote)
            text += '"';
    }
    g_commandLine = std::move(text);
}

void SetCommandLineText(std::string_view text) { g_commandLine.assign(text); }

const char* GetCommandLineText() { return g_commandLine.c_str(); }

std::vector<std::string> SplitArguments(const char* text)
{
    std::vector<std::string> arguments;
    if (!text)
        return arguments;
    const char* p = text;
    for (;;) {
        while (IsSeparator(*p))
            ++p;
        if (*p == 0)
            break;
        std::string argument;
        bool quoted = false;
        // Separators end the argument only outside quotes; an unclosed quote runs to the end of
        // the text.
        for (; *p != 0 && (quoted || !IsSeparator(*p)); ++p) {
            if (*p == '\\') {
                size_t backslashes = 0;
                while (p[backslashes] == '\\')
                    ++backslashes;
                if (p[backslashes] == '"') {
                    // Two backslashes and a quote give one backslash, then the quote toggles on
                    // the next pass. Three give one backslash and a literal quote, which the loop
                    // step then passes over.
                    argument.append(backslashes / 2, '\\');
                    if (backslashes % 2 == 1) {
                        argument += '"';
                        p += backslashes;  // now on the escaped quote
                    } else {
                        p += backslashes - 1;  // the loop step lands on the quote
                    }
                } else {
                    argument.append(backslashes, '\\');
                    p += backslashes - 1;
                }
            } else if (*p == '"') {
                quoted = !quoted;
            } else {
                argument += *p;
            }
        }
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

}  // namespace platform
