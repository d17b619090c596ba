/*
 * Reads the command line, bakes the selected sources and then either compares the result with the
 * asset folder or writes it there. All assets are baked in memory before the first is compared or
 * written, so an error in a source leaves the asset folder untouched. Errors thrown on the way end
 * up in main, which prints them and returns failure.
 */
#include "bake/bakery.hpp"
#include "bake/contact_sheet.hpp"

#include <CLI/CLI.hpp>

#include <iostream>

namespace {

namespace fs = std::filesystem;

struct Options {
    std::vector<fs::path> selection;
    fs::path art = "art";
    fs::path assets = "assets";
    fs::path contactFolder;
    bake::ContactOptions contact;
    bool check = false;
};

// Prints all the differences instead of stopping at the first, and returns the exit code for the
// process.
int check(const std::vector<bake::Asset>& assets, const Options& options) {
    auto faults = bake::findOutdated(assets, options.assets);
    // Asked just for a full bake: with a selection, `assets` lacks what the other sources make, so
    // it can't show which files are left over.
    if (options.selection.empty())
        std::ranges::copy(bake::findStale(assets, options.assets), std::back_inserter(faults));
    for (const std::string& fault : faults)
        std::cerr << fault << '\n';
    return faults.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

int run(const Options& options) {
    const auto assets =
        bake::bakeSources(options.selection.empty() ? std::vector{options.art} : options.selection, options.art);
    if (options.check)
        return check(assets, options);
    for (const bake::Asset& asset : assets) {
        bake::writeAsset(asset, options.assets);
        // Assets that hold something other than a picture, such as a map's JSON, get no contact
        // sheet.
        const auto* picture = std::get_if<bake::Picture>(&asset.content);
        if (picture && !options.contactFolder.empty()) {
            fs::create_directories(options.contactFolder);
            bake::writePng(options.contactFolder / asset.path.filename(), contactSheet(*picture, options.contact));
        }
    }
    return EXIT_SUCCESS;
}

} // namespace

// The try block spans the whole function, so it also catches what bakeSources and the writers
// throw. CLI11_PARSE handles its own errors and returns from main with their exit code.
int main(int argc, char** argv) try {
    Options options;
    CLI::App app("Bakes the sources in art/ into the files that the game loads.");
    app.add_option("sources", options.selection, "Sources or folders to bake (default: all)");
    app.add_option("--art", options.art, "The folder of the palette and of included files");
    app.add_option("--assets", options.assets, "The folder to bake into");
    app.add_flag("--check", options.check, "Write nothing; fail if the assets differ from their sources");
    app.add_option("--contact", options.contactFolder, "Also write enlarged contact sheets into this folder");
    app.add_option("--zoom", options.contact.zoom, "Their enlargement")->check(CLI::Range(1, 16));
    app.add_option("--from", options.contact.firstFrame, "Their first frame")->check(CLI::PositiveNumber);
    app.add_option("--to", options.contact.lastFrame, "Their last frame")->check(CLI::PositiveNumber);
    // Runs during parsing and changes `options` by reference, so run sees the colour already
    // replaced.
    app.add_flag_callback(
        "--dark",
        [&] {
            options.contact.backdrop = {72, 64, 92, 255};
        },
        "Give them a dark backdrop");
    CLI11_PARSE(app, argc, argv);
    return run(options);
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return EXIT_FAILURE;
}
