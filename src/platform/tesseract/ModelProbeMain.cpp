// vorntide-model-probe: loads one recognition model and reads a small picture of text with it, then
// says "ok". A damaged model aborts or crashes the library while it loads or reads; here that ends
// this process instead of the application (ModelProbe reads the outcome).
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {
// Block capitals, 5 x 7, enlarged: the library needs text to read, and the probe has no fonts.
constexpr int cell = 6, margin = 24;
const char* glyph(char c) {
    switch (c) {
    case 'E': return "#####" "#...." "#...." "####." "#...." "#...." "#####";
    case 'H': return "#...#" "#...#" "#...#" "#####" "#...#" "#...#" "#...#";
    case 'L': return "#...." "#...." "#...." "#...." "#...." "#...." "#####";
    case 'T': return "#####" "..#.." "..#.." "..#.." "..#.." "..#.." "..#..";
    case 'O': return ".###." "#...#" "#...#" "#...#" "#...#" "#...#" ".###.";
    case '4': return "...#." "..##." ".#.#." "#..#." "#####" "...#." "...#.";
    case '2': return ".###." "#...#" "....#" "...#." "..#.." ".#..." "#####";
    default: return nullptr;
    }
}

std::vector<unsigned char> picture(const std::string& text, int& width, int& height) {
    width = 2 * margin + int(text.size()) * 6 * cell;
    height = 2 * margin + 7 * cell;
    std::vector<unsigned char> pixels(size_t(width) * height, 255);
    for (size_t i = 0; i < text.size(); ++i) {
        const char* g = glyph(text[i]);
        for (int gy = 0; g && gy < 7; ++gy)
            for (int gx = 0; gx < 5; ++gx) {
                if (g[gy * 5 + gx] != '#') continue;
                for (int y = 0; y < cell; ++y)
                    for (int x = 0; x < cell; ++x)
                        pixels[size_t(margin + gy * cell + y) * width + margin + (int(i) * 6 + gx) * cell + x] = 0;
            }
    }
    return pixels;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || std::strchr(argv[1], '+')) {
        std::fprintf(stderr, "usage: vorntide-model-probe <model>\n");
        return 2;
    }
    const std::string model = argv[1];
    tesseract::TessBaseAPI api;
    api.SetVariable("debug_file", "/dev/null");
    // With its dictionaries: the application loads them too where it reads for other ends than masking.
    if (api.Init(nullptr, model.c_str(), tesseract::OEM_LSTM_ONLY) != 0) return 1;
    std::vector<std::string> loaded;
    api.GetLoadedLanguagesAsVector(&loaded);
    if (loaded.size() != 1 || loaded[0] != model) return 1;
    int width = 0, height = 0;
    const std::vector<unsigned char> pixels = picture("HELLO 42 TOTE", width, height);
    api.SetImage(pixels.data(), width, height, 1, width);
    api.SetSourceResolution(144);
    if (api.Recognize(nullptr) != 0) return 1;
    // Read every symbol with its box and confidence, as the masking engine does.
    size_t symbols = 0;
    std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
    if (it && !it->Empty(tesseract::RIL_SYMBOL)) {
        do {
            std::unique_ptr<char[]> text(it->GetUTF8Text(tesseract::RIL_SYMBOL));
            int l = 0, t = 0, r = 0, b = 0;
            if (text && it->BoundingBox(tesseract::RIL_SYMBOL, &l, &t, &r, &b)) symbols += std::strlen(text.get()) > 0;
            (void)it->Confidence(tesseract::RIL_WORD);
        } while (it->Next(tesseract::RIL_SYMBOL));
    }
    api.End();
    if (symbols == 0) return 1;
    std::puts("ok");
    return 0;
}
