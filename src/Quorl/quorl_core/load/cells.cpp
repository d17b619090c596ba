/*
 * Turns the Base64 text of a tile layer into cell values: the compression is checked first, then
 * the text is decoded, inflated if need be, measured and joined into numbers.
 */
#include "Quorl/quorl_core/load/cells.hpp"

#include "Quorl/quorl_core/external/base64.hpp"
#include "Quorl/quorl_core/misc/error.hpp"

#include <fmt/core.h>
#include <zlib.h>

namespace quorl {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t bytesPerCell = 4;
/// The best that deflate can do. A short stream thus never gets a large buffer, whatever size its layer claims.
constexpr std::size_t maxInflation = 1032;

Bytes inflateAtMost(const Bytes& stream, std::size_t limit) {
    // A stream of 10 bytes gets a buffer of at most 10320 bytes, even if the limit is far higher.
    Bytes bytes(std::min(limit, stream.size() * maxInflation));
    uLongf length = bytes.size();
    const int status = uncompress(bytes.data(), &length, stream.data(), stream.size());
    if (status == Z_BUF_ERROR)
        throw Error("the cell data inflates beyond the layer's size");
    if (status != Z_OK)
        throw Error("the cell data is not a whole zlib stream");
    bytes.resize(length);
    return bytes;
}

} // namespace

std::vector<std::uint32_t> decodeCells(std::string_view base64, std::string_view compression, std::size_t count) {
    if (compression == "gzip")
        throw Error("Gzip compression not currently supported.");
    if (!compression.empty() && compression != "zlib")
        throw Error(fmt::format("unknown compression \"{}\"", compression));

    Bytes bytes = decodeBase64(base64);
    if (!compression.empty())
        bytes = inflateAtMost(bytes, count * bytesPerCell);
    // The loop below reads four bytes for each cell without looking, so the length must match
    // exactly.
    if (bytes.size() != count * bytesPerCell)
        throw Error(fmt::format("the cell data has {} bytes instead of {}", bytes.size(), count * bytesPerCell));

    std::vector<std::uint32_t> cells(count);
    const std::uint8_t* next = bytes.data();
    for (std::uint32_t& cell : cells) {
        // The lowest byte comes first: 1, 2, 0, 0 gives 513. The last byte is widened before its
        // shift, as 128 or more would not fit a signed int.
        cell = next[0] | next[1] << 8 | next[2] << 16 | std::uint32_t{next[3]} << 24;
        next += bytesPerCell;
    }
    return cells;
}

} // namespace quorl
