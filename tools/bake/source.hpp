#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace bake {

struct Word {
    std::string text;
    bool quoted = false;
};

/// One line of a source, with the lines that are indented under it.
struct Statement {
    std::string place; ///< "file:line"
    std::vector<Word> words;
    std::vector<Statement> body;
};

/// A fault in a source. Its message starts with the file and line.
class SourceError : public std::runtime_error {
public:
    SourceError(const std::string& place, const std::string& message) : std::runtime_error(place + ": " + message) {}
};

/// Runs `work`, and puts any error that has no place yet down to the statement.
void blame(const Statement& statement, const auto& work) {
    try {
        work();
    } catch (const SourceError&) {
        throw;
    } catch (const std::runtime_error& error) {
        throw SourceError(statement.place, error.what());
    }
}

/// Splits a source into words and nests its lines by indentation. A word that starts with # begins a comment.
std::vector<Statement> readSource(const std::filesystem::path& file);

} // namespace bake
