#include "cli/GzipCompressor.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <random>
#include <string>
#include <vector>

using quillon::host::DeflatedPiece;
using quillon::host::GzipCompressor;
using quillon::host::PieceDeflater;

namespace {

struct Inflated {
    std::string text;
    bool oneWholeMember = false; // ended where the stream ends, trailer checked by zlib
};

Inflated InflateGzip(const std::string& stream) {
    z_stream inflater{};
    EXPECT_EQ(inflateInit2(&inflater, 15 + 16), Z_OK);
    inflater.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
    inflater.avail_in = static_cast<uInt>(stream.size());
    Inflated result;
    char buffer[4096];
    int status = Z_OK;
    while (status == Z_OK) {
        inflater.next_out = reinterpret_cast<Bytef*>(buffer);
        inflater.avail_out = sizeof buffer;
        status = inflate(&inflater, Z_NO_FLUSH);
        result.text.append(buffer, sizeof buffer - inflater.avail_out);
    }
    result.oneWholeMember = status == Z_STREAM_END && inflater.avail_in == 0;
    inflateEnd(&inflater);
    return result;
}

// Text that deflates well but not to nothing: numbers, commas, line ends.
std::string Rows(std::size_t bytes, unsigned seed) {
    std::mt19937 random(seed);
    std::string text;
    while (text.size() < bytes)
        text += std::to_string(random() % 100000) + (random() % 4 == 0 ? "\n" : ",");
    text.resize(bytes);
    return text;
}

TEST(GzipCompressorTest, PiecesDeflatedApartJoinIntoOneMember) {
    struct Case {
        const char* name;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"nothing at all", {}},
        {"one empty piece", {""}},
        {"one piece", {"a,b\n1,2\n"}},
        {"empty pieces between", {"x\n", "", "", "y\n", ""}},
        {"pieces that repeat each other", {Rows(5000, 1), Rows(5000, 1), Rows(5000, 1)}},
        {"a piece past the output step", {Rows(1, 2), Rows(300000, 3), Rows(70000, 4)}},
    };
    for (const Case& c : cases) {
        // As the pipeline does: the header row deflated by the writer, the
        // chunks by the workers, each with its own deflater.
        GzipCompressor gzip;
        PieceDeflater workers[2];
        std::string stream;
        std::string expected = "id,x\n";
        gzip.Compress("id,x\n", stream);
        for (std::size_t i = 0; i < c.pieces.size(); ++i) {
            DeflatedPiece piece;
            workers[i % 2].Deflate(c.pieces[i], piece);
            gzip.Append(piece, stream);
            expected += c.pieces[i];
        }
        gzip.Finish(stream);
        Inflated got = InflateGzip(stream);
        EXPECT_TRUE(got.oneWholeMember) << c.name;
        EXPECT_TRUE(got.text == expected) << c.name;
    }
}

} // namespace
