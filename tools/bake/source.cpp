/*
 * Reads an indented text into a tree of statements. Each line is cut into words, and lines with
 * none, blank or comment, are skipped. A stack of open levels, outermost first, tells which list a
 * line joins: deeper indentation opens the body of the last statement, and shallower closes
 * levels.
 */
#include "bake/source.hpp"

#include "bake/limits.hpp"

#include <fmt/core.h>

#include <fstream>

namespace bake {
namespace {

std::vector<Word> splitWords(const std::string& line, const std::string& place) {
    constexpr const char* blanks = " \r";
    std::vector<Word> words;
    for (auto at = line.find_first_not_of(blanks); at != std::string::npos && line[at] != '#';
         at = line.find_first_not_of(blanks, at)) {
        if (line[at] != '"') {
            // For a word that ends the line this is npos: substr clips the length, and the next
            // search finds nothing, which ends the loop.
            const auto end = line.find_first_of(blanks, at);
            words.push_back({line.substr(at, end - at)});
            at = end;
            continue;
        }
        Word word{.quoted = true};
        for (++at; at < line.size() && line[at] != '"'; ++at) {
            // A backslash takes the next character as it is, so an escaped quotation mark does not
            // close the quotation.
            if (line[at] == '\\' && at + 1 < line.size())
                ++at;
            word.text += line[at];
        }
        if (at++ == line.size())
            throw SourceError(place, "the quotation is not closed");
        words.push_back(std::move(word));
    }
    return words;
}

} // namespace

std::vector<Statement> readSource(const std::filesystem::path& file) {
    std::ifstream input(file);
    if (!input || !std::filesystem::is_regular_file(file))
        throw std::runtime_error("cannot read " + file.string());

    // The pointers stay good because a list only grows once the levels nested in it are popped.
    struct Level {
        std::size_t indent;
        std::vector<Statement>* statements;
    };
    std::vector<Statement> top;
    std::vector<Level> levels{{0, &top}};
    int number = 0;
    for (std::string line; std::getline(input, line);) {
        const std::string place = file.string() + ":" + std::to_string(++number);
        if (line.find('\t') != std::string::npos)
            throw SourceError(place, "use blanks, not tabs");
        auto words = splitWords(line, place);
        if (words.empty())
            continue;
        const auto indent = line.find_first_not_of(' ');
        if (indent > levels.back().indent && !levels.back().statements->empty())
            levels.push_back({indent, &levels.back().statements->back().body});
        // Reading, running and freeing the lines recurse once for each level.
        if (levels.size() > limits::deepest + 1)
            throw SourceError(place, fmt::format("the lines nest deeper than {}", limits::deepest));
        // Stops at the bottom level at the latest, whose indent is 0. After lines at 0 and 4, a
        // line at 2 closes the 4 and then fails to match the 0.
        while (indent < levels.back().indent)
            levels.pop_back();
        if (indent != levels.back().indent)
            throw SourceError(place, "the indentation matches no line above");
        levels.back().statements->push_back({place, std::move(words)});
    }
    return top;
}

} // namespace bake
