// Resource pack generator: draws every picture, sprite sheet and bitmap font the game loads.
//
//   respack --table pictures.tsv --texts texts.tsv --data <letter tables dir> --font <ttf/ttc>
//           --out <root>/Published-iOS/resources-iphonehd --stamps <dir> [--jobs N]
//
// Each output has a stamp holding the hash of what made it (its table line, the texts and data it
// reads, this program); outputs whose stamp matches are skipped. Same inputs, same bytes.
#include "Canvas.hpp"
#include "Inputs.hpp"
#include "Styles.hpp"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using namespace respack;

namespace {

// Turns the picture table into a list of independent jobs and runs those whose stamp no longer
// matches on a pool of threads. main loads the inputs, builds one job per picture, sheet, split
// letter, icon and font, deletes leftovers of dropped rows, then lets the workers run. A job's run
// function draws on a cairo surface, writes layout notes for its pictures and saves its files; on
// success the worker writes the stamp last. The key must therefore name everything the drawing
// depends on, or a change goes unnoticed. Errors travel back as strings and are printed after the
// threads have joined.
struct Job {
    std::string name;                 // the output named in messages and stamps
    std::string key;                  // what the output is made from
    std::vector<std::string> outputs; // files it writes (relative to the output dir)
    std::function<bool(std::string& error)> run;
    std::vector<std::string> pictures; // pictures it draws (each has a layout note beside its stamp)
};

// Set once in main before the threads start and only read afterwards, so the workers share them
// without a lock.
std::string g_out, g_stamps;

std::string layoutPath(const std::string& picture) { return g_stamps + "/" + picture + ".layout"; }

// A file that is missing or cannot be opened reads as an empty string. upToDate relies on this: an
// absent stamp never equals stampOf, which holds at least the outputs marker.
std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Writes beside the target and renames over it, so a reader finds the old content or the new, not
// a half-written file. The temporary name is fixed per path, so two threads must not write the
// same path at once.
bool writeAtomic(const std::string& path, const std::string& data)
{
    const std::string tmp = path + ".tmp";
    {
        // The inner block closes the stream, and so flushes it, before the rename below moves the
        // file.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out.write(data.data(), std::streamsize(data.size())))
            return false;
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    return !ec;
}

// Uses the same temporary-and-rename steps as writeAtomic, because cairo writes to a path of its
// own rather than handing back the bytes.
bool savePng(cairo_surface_t* s, const std::string& path, std::string& error)
{
    const std::string tmp = path + ".tmp";
    if (cairo_surface_write_to_png(s, tmp.c_str()) != CAIRO_STATUS_SUCCESS) {
        error = path + ": cannot write";
        return false;
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (ec)
        error = path + ": " + ec.message();
    return !ec;
}

bool writeAtomic(const std::string& path, const std::string& data);

// The layout note of one picture: the texts it draws (ink box in picture pixels and font size) and
// which 4-pixel cells of it are mostly opaque, one row of cells per hex word, for the layout check.
constexpr int kMaskCell = 4;

// The picture may be one frame of a larger sheet: ox and oy are its corner on the surface, while w
// and h are its own size, so the note comes out in the same form for a lone picture and a packed
// frame.
bool writeLayout(const std::string& picture, cairo_surface_t* s, int ox, int oy, int w, int h,
                 const std::vector<DrawnText>& texts, std::string& error)
{
    // Cairo may still hold pending drawing; the pixels may be read directly only after a flush.
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    // Rounds up so that a partial cell at the right or bottom still counts: a width of 18 gives
    // (18 + 3) / 4 = 5 columns.
    const int cols = (w + kMaskCell - 1) / kMaskCell, rows = (h + kMaskCell - 1) / kMaskCell;
    std::string out = "picture\t" + picture + "\t" + std::to_string(w) + "\t" + std::to_string(h) + "\n";
    char buf[160];
    for (const DrawnText& t : texts) {
        std::string text = t.text;
        // Tabs separate the fields of a note and newlines its records, so neither may survive
        // inside a text.
        std::replace(text.begin(), text.end(), '\t', ' ');
        std::replace(text.begin(), text.end(), '\n', ' ');
        std::snprintf(buf, sizeof buf, "text\t%.1f\t%.1f\t%.1f\t%.1f\t%.1f\t", t.x, t.y, t.w, t.h, t.size);
        out += buf + text + "\n";
    }
    out += "mask\t" + std::to_string(kMaskCell) + "\t" + std::to_string(cols) + "\t" + std::to_string(rows) + "\t";
    static const char* kHex = "0123456789abcdef";
    for (int r = 0; r < rows; ++r) {
        if (r > 0)
            out += ' ';
        // Four cells make one hex digit, the leftmost in the highest bit. With 5 columns a row has
        // two digits, and the three cells past the edge stay 0: a fully opaque row reads "f8".
        for (int c0 = 0; c0 < cols; c0 += 4) {
            int nibble = 0;
            for (int c = c0; c < c0 + 4; ++c) {
                nibble <<= 1;
                if (c >= cols)
                    continue;
                // n counts only pixels inside the picture, so an edge cell is judged on the part
                // that exists. A cell is set when its mean alpha is at least 128: a whole cell of
                // 16 pixels needs a sum of 2048.
                int sum = 0, n = 0;
                for (int y = r * kMaskCell; y < std::min(h, (r + 1) * kMaskCell); ++y)
                    for (int x = c * kMaskCell; x < std::min(w, (c + 1) * kMaskCell); ++x, ++n)
                        sum += data[(oy + y) * stride + (ox + x) * 4 + 3]; // ARGB32: alpha is the high byte
                if (n > 0 && sum >= n * 128)
                    nibble |= 1;
            }
            out += kHex[nibble];
        }
    }
    out += "\n";
    // A frame shared by two sheets is drawn by two threads: each writes through its own temporary.
    const std::string tmp = layoutPath(picture) + "." + std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()));
    bool written = false;
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        written = bool(f.write(out.data(), std::streamsize(out.size())));
    }
    std::error_code ec;
    if (written)
        fs::rename(tmp, layoutPath(picture), ec);
    if (!written || ec) {
        error = picture + ": cannot write its layout note";
        return false;
    }
    return true;
}

// Owns a cairo surface and its context for one drawing, releasing both on every return path. The
// member order matters: members are initialised as declared, and cr is created from s. Copying is
// disabled because two owners would release the same handles twice.
struct Surface {
    cairo_surface_t* s;
    cairo_t* cr;
    Surface(int w, int h)
        : s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)), cr(cairo_create(s))
    {
    }
    ~Surface()
    {
        cairo_destroy(cr);
        cairo_surface_destroy(s);
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
};

// Draws one table row on its own surface, then writes the layout note and the picture. The note
// goes first, and a failure there stops the save.
bool renderPng(const Row& r, const Inputs& in, std::string& error)
{
    Surface s(r.w, r.h);
    beginTextRecord(0, 0);
    const bool drawn = drawRow(s.cr, r, in, error);
    // The record is ended before the result is checked, so a failed drawing does not leave it open
    // for the next job on this thread.
    const std::vector<DrawnText> texts = endTextRecord();
    if (!drawn) {
        error = r.name + ": " + error;
        return false;
    }
    return writeLayout(r.name, s.s, 0, 0, r.w, r.h, texts, error) && savePng(s.s, g_out + "/" + r.name, error);
}

// Covers text between tags only; quotes are left alone, so the result does not fit inside an
// attribute value. Working character by character keeps the & of an inserted entity from being
// escaped again.
std::string xmlEscape(const std::string& s)
{
    std::string o;
    for (char c : s) {
        if (c == '&')
            o += "&amp;";
        else if (c == '<')
            o += "&lt;";
        else if (c == '>')
            o += "&gt;";
        else
            o += c;
    }
    return o;
}

// Shelf packing, tallest first; 2 pixels between frames so filtering never bleeds.
struct Placed {
    // Points into the loaded rows and does not own them, so the rows must outlive the packing and
    // stay where they are.
    const Row* row;
    int x, y;
};

// Fills rows from left to right, sets each item's x and y, and returns the height used without a
// trailing gap. At width 103, frames of 100x50 and 60x40 do not fit side by side (102 + 60 = 162),
// so the second goes to y = 52 and the height is 92.
int packShelves(std::vector<Placed>& items, int width)
{
    // Equal heights are ordered by name, so the layout does not depend on the order of the frames
    // in the table.
    std::stable_sort(items.begin(), items.end(), [](const Placed& a, const Placed& b) {
        return a.row->h != b.row->h ? a.row->h > b.row->h : a.row->name < b.row->name;
    });
    int x = 0, y = 0, shelf = 0;
    for (Placed& p : items) {
        // The x > 0 test keeps an item wider than the page from opening another shelf when it
        // already stands at the left edge.
        if (x + p.row->w > width && x > 0) {
            y += shelf + 2;
            x = 0;
            shelf = 0;
        }
        p.x = x;
        p.y = y;
        x += p.row->w + 2;
        shelf = std::max(shelf, p.row->h);
    }
    return y + shelf;
}

// Packs the frames, draws each in its place, and writes the picture and the plist that locates the
// frames in it. A sheet with no frames still gives a 1x1 picture and an empty frame list.
bool renderSheet(const std::string& sheet, const std::vector<const Row*>& frames, const Inputs& in, std::string& error)
{
    std::vector<Placed> items;
    int area = 0, widest = 1;
    for (const Row* r : frames) {
        items.push_back({r, 0, 0});
        area += (r->w + 2) * (r->h + 2);
        widest = std::max(widest, r->w);
    }
    // Aims at a roughly square page with 15 % to spare for packing losses. Frames of 100x50 and
    // 60x40 have a padded area of 5304 + 2604 = 7908, whose root times 1.15 rounds up to 103. The
    // width is held to 2048 unless a single frame is wider.
    const int width = std::max(widest, std::min(2048, int(std::ceil(std::sqrt(double(area)) * 1.15))));
    const int height = items.empty() ? 1 : packShelves(items, width);
    const std::string stem = sheet.substr(0, sheet.size() - 6); // without ".plist"
    Surface s(items.empty() ? 1 : width, std::max(1, height));
    std::string plist = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                        "<plist version=\"1.0\">\n<dict>\n"
                        "\t<key>format</key>\n\t<integer>1</integer>\n"
                        "\t<key>texture</key>\n\t<string>" + xmlEscape(stem) + ".png</string>\n"
                        "\t<key>frames</key>\n\t<dict>\n";
    // The positions are already fixed, so this sort changes only the order of drawing and of the
    // plist entries, not the layout.
    std::sort(items.begin(), items.end(), [](const Placed& a, const Placed& b) { return a.row->name < b.row->name; });
    for (const Placed& p : items) {
        // The clip stops a frame's drawing from spilling into its neighbours, and the translation
        // lets drawRow work from 0,0 as it does for a lone picture. The restore after drawing
        // undoes both before the next frame.
        cairo_save(s.cr);
        cairo_rectangle(s.cr, p.x, p.y, p.row->w, p.row->h);
        cairo_clip(s.cr);
        cairo_translate(s.cr, p.x, p.y);
        beginTextRecord(p.x, p.y);
        const bool drawn = drawRow(s.cr, *p.row, in, error);
        const std::vector<DrawnText> texts = endTextRecord();
        if (!drawn) {
            error = sheet + " :: " + p.row->name + ": " + error;
            return false;
        }
        cairo_restore(s.cr);
        // The note is read from the shared surface right after the frame is drawn, using the
        // frame's corner as the offset.
        if (!writeLayout(p.row->name, s.s, p.x, p.y, p.row->w, p.row->h, texts, error))
            return false;
        plist += "\t\t<key>" + xmlEscape(p.row->name) + "</key>\n\t\t<dict>\n";
        plist += "\t\t\t<key>x</key><integer>" + std::to_string(p.x) + "</integer>\n";
        plist += "\t\t\t<key>y</key><integer>" + std::to_string(p.y) + "</integer>\n";
        plist += "\t\t\t<key>w</key><integer>" + std::to_string(p.row->w) + "</integer>\n";
        plist += "\t\t\t<key>h</key><integer>" + std::to_string(p.row->h) + "</integer>\n";
        plist += "\t\t</dict>\n";
    }
    plist += "\t</dict>\n</dict>\n</plist>\n";
    if (!savePng(s.s, g_out + "/" + stem + ".png", error))
        return false;
    if (!writeAtomic(g_out + "/" + sheet, plist)) {
        error = sheet + ": cannot write";
        return false;
    }
    return true;
}

// Splits UTF-8 text into characters, taking each length from the lead byte. The input must be
// valid UTF-8, since continuation bytes are not checked. A character starting with E3 takes three
// bytes.
std::vector<std::string> codePoints(const std::string& s)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

// Joins the payload bits of one UTF-8 character into its code point. The string must hold the
// whole character, as codePoints returns it: E3 82 A2 gives 0x3000 + 0x80 + 0x22 = 0x30A2.
unsigned decode(const std::string& ch)
{
    const unsigned char c = static_cast<unsigned char>(ch[0]);
    if (c < 0x80)
        return c;
    if (c < 0xE0)
        return ((c & 0x1Fu) << 6) | (ch[1] & 0x3Fu);
    if (c < 0xF0)
        return ((c & 0x0Fu) << 12) | ((ch[1] & 0x3Fu) << 6) | (ch[2] & 0x3Fu);
    return ((c & 0x07u) << 18) | ((ch[1] & 0x3Fu) << 12) | ((ch[2] & 0x3Fu) << 6) | (ch[3] & 0x3Fu);
}

// A bitmap font: white glyphs with a dark outline (the game tints some labels), one page.
// A font of figures only (`tight`) has a line just as tall as its glyphs: the face's own
// line leaves room for kana and descenders that figures never use, and a label's box
// (its line) is what the screens place units and captions against.
bool renderFont(const std::string& name, const std::string& chars, int size, bool tight, std::string& error)
{
    const std::string stem = name.substr(0, name.size() - 4);
    // The outline reaches this far outside a glyph, and pad adds a spare pixel for soft edges. At
    // size 44 the outline is 3.52 and pad is 4 + 1 = 5; at small sizes the outline stays at 2.
    const double outline = std::max(2.0, size * 0.08);
    const int pad = int(std::ceil(outline)) + 1;
    std::vector<std::string> glyphs = codePoints(chars);
    // Sorting puts equal characters side by side, which unique needs. A repeated character in the
    // input thus gets one cell and one line in the font file.
    std::sort(glyphs.begin(), glyphs.end(), [](const std::string& a, const std::string& b) { return decode(a) < decode(b); });
    glyphs.erase(std::unique(glyphs.begin(), glyphs.end()), glyphs.end());

    // Text can be measured only through a context, and the page's height is not known until the
    // glyphs have been measured, so a tiny surface serves for that.
    Surface probe(4, 4);
    useGameFont(probe.cr, size);
    cairo_font_extents_t fe;
    cairo_font_extents(probe.cr, &fe);
    double above = fe.ascent, below = fe.descent;
    if (tight) {
        above = below = 0.0;
        for (const std::string& ch : glyphs) {
            cairo_text_extents_t e;
            cairo_text_extents(probe.cr, ch.c_str(), &e);
            if (e.width <= 0)
                continue;
            // y_bearing runs from the baseline to the top of the ink and is negative above it. A
            // bearing of -30 with a height of 32 gives 30 above and 2 below. Glyphs without ink
            // are skipped.
            above = std::max(above, -e.y_bearing);
            below = std::max(below, e.height + e.y_bearing);
        }
    }
    // base is the distance from the line's top to the baseline, including the outline's padding.
    // With 34.2 above, 0.6 below and a pad of 5, base is 40 and the line is 35 + 1 + 10 = 46 high.
    const int base = int(std::ceil(above)) + pad;
    const int lineHeight = int(std::ceil(above) + std::ceil(below)) + 2 * pad;

    struct G {
        std::string ch;
        cairo_text_extents_t e;
        int x = 0, y = 0, w = 0, h = 0;
    };
    std::vector<G> gs;
    for (const std::string& ch : glyphs) {
        G g;
        g.ch = ch;
        cairo_text_extents(probe.cr, ch.c_str(), &g.e);
        // A character without ink, such as the space, gets a 1-pixel cell but keeps its line in
        // the font file, because its advance still moves the pen.
        g.w = g.e.width > 0 ? int(std::ceil(g.e.width)) + 2 * pad : 1;
        g.h = g.e.height > 0 ? int(std::ceil(g.e.height)) + 2 * pad : 1;
        gs.push_back(g);
    }
    const int pageW = 1024;
    int x = 0, y = 0, shelf = 0;
    // Packs in code point order, not by height, with a 2-pixel gap between cells. The page width
    // is fixed and the height grows as needed.
    for (G& g : gs) {
        if (x + g.w > pageW) {
            x = 0;
            y += shelf + 2;
            shelf = 0;
        }
        g.x = x;
        g.y = y;
        x += g.w + 2;
        shelf = std::max(shelf, g.h);
    }
    const int pageH = std::max(1, y + shelf);
    Surface page(pageW, pageH);
    useGameFont(page.cr, size);
    std::string fnt = "info face=\"Noto Sans CJK KR Bold\" size=" + std::to_string(size) + " bold=1 unicode=1\n";
    fnt += "common lineHeight=" + std::to_string(lineHeight) + " base=" + std::to_string(base) +
           " scaleW=" + std::to_string(pageW) + " scaleH=" + std::to_string(pageH) + " pages=1\n";
    fnt += "page id=0 file=\"" + stem + ".png\"\n";
    fnt += "chars count=" + std::to_string(gs.size()) + "\n";
    for (const G& g : gs) {
        if (g.e.width > 0) {
            // Places the pen so that the ink, not the pen, starts pad pixels inside the cell. With
            // a cell at x = 100, a pad of 5 and a bearing of 2.5, the pen goes to 102.5 and the
            // ink begins at 105.
            const double ox = g.x + pad - g.e.x_bearing, oy = g.y + pad - g.e.y_bearing;
            cairo_new_path(page.cr);
            cairo_move_to(page.cr, ox, oy);
            cairo_text_path(page.cr, g.ch.c_str());
            setColor(page.cr, kInk);
            // A stroke is centred on the contour, so twice the outline's width leaves one outline
            // outside it. The inner half is covered by the white fill, which must come second;
            // stroke_preserve keeps the path for it.
            cairo_set_line_width(page.cr, outline * 2);
            cairo_set_line_join(page.cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(page.cr);
            setColor(page.cr, kWhite);
            cairo_fill(page.cr);
        }
        // The offsets place the cell, padding included, relative to the pen and the line's top. In
        // a tight font the tallest glyph lands at 0: base 40, a bearing of -34.2 floored to -35,
        // less a pad of 5. The advance has no padding, so neighbouring outlines may overlap.
        const int xoff = int(std::floor(g.e.x_bearing)) - pad;
        const int yoff = base + int(std::floor(g.e.y_bearing)) - pad;
        char line[256];
        std::snprintf(line, sizeof line,
                      "char id=%u x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0 chnl=15\n",
                      decode(g.ch), g.x, g.y, g.w, g.h, xoff, yoff, int(std::lround(g.e.x_advance)));
        fnt += line;
    }
    if (!savePng(page.s, g_out + "/" + stem + ".png", error))
        return false;
    if (!writeAtomic(g_out + "/" + name, fnt)) {
        error = name + ": cannot write";
        return false;
    }
    return true;
}

std::string stampPath(const std::string& name) { return g_stamps + "/" + name + ".stamp"; }

// Separates the key from the file list in a stamp. removeStale searches for the same text, so both
// sides must keep using this constant.
constexpr const char* kOutputsLine = "\n#outputs";

// What a stamp holds: the job's key, then the files it wrote (so that they can be removed once the
// table no longer has the row).
std::string stampOf(const Job& j)
{
    std::string s = j.key + kOutputsLine;
    // The names are joined by spaces and read back by splitting on whitespace, so an output's name
    // must contain none.
    for (const std::string& o : j.outputs)
        s += " " + o;
    return s;
}

// A job is skipped only if its outputs and layout notes all exist and its stamp matches exactly.
// Deleting one file is therefore enough to have it made again, as is a change in the list of
// outputs.
bool upToDate(const Job& j)
{
    for (const std::string& o : j.outputs)
        if (!fs::exists(g_out + "/" + o))
            return false;
    for (const std::string& p : j.pictures)
        if (!fs::exists(layoutPath(p)))
            return false;
    return readAll(stampPath(j.name)) == stampOf(j);
}

// Deletes what earlier runs made for rows the tables no longer have; returns how many outputs.
// Only files with a stamp of this program are touched.
std::size_t removeStale(const std::vector<Job>& jobs)
{
    std::set<std::string> wanted;
    for (const Job& j : jobs)
        wanted.insert(j.name + ".stamp");
    std::size_t removed = 0;
    std::error_code ec;
    // With the error code form, a directory that cannot be opened gives an empty loop instead of
    // an exception. Layout notes live here too and are passed over by the extension test.
    for (const auto& entry : fs::directory_iterator(g_stamps, ec)) {
        const std::string stamp = entry.path().filename().string();
        if (entry.path().extension() != ".stamp" || wanted.count(stamp))
            continue;
        const std::string name = stamp.substr(0, stamp.size() - 6);
        std::vector<std::string> outputs;
        const std::string text = readAll(entry.path().string());
        // Takes the last marker, since the file list stands at the stamp's end and the key before
        // it is free text.
        const auto at = text.rfind(kOutputsLine);
        if (at != std::string::npos) {
            std::istringstream in(text.substr(at + std::string(kOutputsLine).size()));
            for (std::string o; in >> o;)
                outputs.push_back(o);
        } else {
            // A stamp of an older run: the name, and the picture of a sheet or font.
            outputs.push_back(name);
            const auto dot = name.rfind('.');
            if (dot != std::string::npos && (name.substr(dot) == ".plist" || name.substr(dot) == ".fnt"))
                outputs.push_back(name.substr(0, dot) + ".png");
        }
        // Names with a slash are skipped, which keeps deletion to files directly in the output
        // directory. A file that is already gone is not counted.
        for (const std::string& o : outputs)
            if (o.find('/') == std::string::npos && fs::remove(g_out + "/" + o, ec))
                ++removed;
        fs::remove(entry.path(), ec);
    }
    return removed;
}

} // namespace

int main(int argc, char** argv)
{
    std::map<std::string, std::string> opt;
    // Options come in pairs of name and value; a last argument without a value is ignored.
    for (int i = 1; i + 1 < argc; i += 2)
        opt[argv[i]] = argv[i + 1];
    for (const char* k : {"--table", "--texts", "--data", "--font", "--out", "--stamps"})
        if (!opt.count(k)) {
            std::fprintf(stderr, "respack: missing %s\n", k);
            return 2;
        }
    g_out = opt["--out"];
    g_stamps = opt["--stamps"];
    setFontFile(opt["--font"]);
    // The sound pack is made at the same time in a build: each takes half the cores.
    unsigned jobsWanted =
        opt.count("--jobs") ? unsigned(std::atoi(opt["--jobs"].c_str())) : std::thread::hardware_concurrency() / 2;
    // hardware_concurrency may return 0 and atoi gives 0 for text that is not a number; in both
    // cases one thread still runs.
    jobsWanted = std::max(1u, jobsWanted);

    Inputs in;
    std::string error;
    if (!in.load(opt["--table"], opt["--texts"], opt["--data"], error)) {
        std::fprintf(stderr, "respack: %s\n", error.c_str());
        return 1;
    }
    std::error_code ec;
    fs::create_directories(g_out, ec);
    fs::create_directories(g_stamps, ec);

    // The program itself is an input: a new drawing code redraws everything.
    const std::string self = hashHex(readAll("/proc/self/exe")) + hashHex(readAll(opt["--font"]).substr(0, 1 << 16));
    // The digests of the texts and of the data are added only for styles that use them, so an
    // edited text does not redraw pictures without text.
    auto keyOf = [&](const Row& r) {
        std::string k = self + "\n" + r.line;
        if (styleUsesText(r.style))
            k += "\n" + in.textDigest;
        if (styleUsesData(r.style))
            k += "\n" + in.dataDigest;
        return k;
    };

    std::vector<Job> jobs;
    // The jobs keep pointers to these vectors and to the rows in `in`; both must stay unchanged
    // until the threads have joined. A map does not move its values when other keys are added.
    std::map<std::string, std::vector<const Row*>> sheets;
    std::vector<std::string> sheetOrder;
    for (const Row& r : in.rows) {
        if (r.kind == "png") {
            jobs.push_back(
                {r.name, keyOf(r), {r.name}, [&r, &in](std::string& e) { return renderPng(r, in, e); }, {r.name}});
        } else if (r.kind == "sheet") {
            // Creates the entry even if no frame follows, so an empty sheet still becomes a job.
            sheets[r.name];
            sheetOrder.push_back(r.name);
        } else if (r.kind == "frame") {
            sheets[r.sheet].push_back(&r);
        }
    }
    for (const std::string& sheet : sheetOrder) {
        std::string key = self;
        // The key holds the key of each frame, so changing, adding or dropping one frame redraws
        // the whole sheet.
        for (const Row* r : sheets[sheet])
            key += "\n" + keyOf(*r);
        const std::string stem = sheet.substr(0, sheet.size() - 6);
        const auto* frames = &sheets[sheet];
        std::vector<std::string> names;
        for (const Row* r : *frames)
            names.push_back(r->name);
        jobs.push_back({sheet, key, {sheet, stem + ".png"},
                        [sheet, frames, &in](std::string& e) { return renderSheet(sheet, *frames, in, e); }, names});
    }
    // Split letters, one per picture number of the split-letter table.
    for (const SplitLetter& l : in.splitLetters) {
        // The name has room for three digits: number 7 gives Moji_hangiri10007.png, and a number
        // above 999 would break the pattern.
        if (l.no < 0 || l.no > 999)
            continue;
        char name[64];
        std::snprintf(name, sizeof name, "Moji_hangiri10%03d.png", l.no);
        // Copied into the job because the lambda runs later on another thread, when the local name
        // buffer is gone.
        const std::string n = name, syl = l.runel;
        jobs.push_back({n, self + "\nsplit\n" + syl, {n}, [n, syl](std::string& e) {
                            Surface s(kSplitLetterSide, kSplitLetterSide);
                            beginTextRecord(0, 0);
                            drawSplitLetter(s.cr, kSplitLetterSide, kSplitLetterSide, syl);
                            return writeLayout(n, s.s, 0, 0, kSplitLetterSide, kSplitLetterSide, endTextRecord(), e) &&
                                   savePng(s.s, g_out + "/" + n, e);
                        }, {n}});
    }
    // The icon's size sets where the catalogue rows' texts start (boxes.tsv, checked by the content validator).
    const TextBox iconBox = in.box("catalogue", "icon");
    // A box without a positive width or height falls back to 120. The size goes into the key, so
    // changing the box redraws the icons.
    const int iconW = iconBox.w > 0 ? int(iconBox.w) : 120, iconH = iconBox.h > 0 ? int(iconBox.h) : 120;
    for (std::size_t i = 0; i < in.icons.size(); ++i) {
        const std::string n = in.icons[i] + ".png";
        // The index is what drawIcon receives, so it belongs in the key: moving an icon in the
        // list redraws it even though its name stays.
        const std::string key = self + "\nicon\n" + std::to_string(i) + "\n" + std::to_string(iconW) + "x" +
                                std::to_string(iconH);
        jobs.push_back({n, key, {n}, [n, i, iconW, iconH](std::string& e) {
                            Surface s(iconW, iconH);
                            beginTextRecord(0, 0);
                            drawIcon(s.cr, iconW, iconH, int(i));
                            return writeLayout(n, s.s, 0, 0, iconW, iconH, endTextRecord(), e) &&
                                   savePng(s.s, g_out + "/" + n, e);
                        }, {n}});
    }
    // Bitmap fonts: every reading character of the letter tables, digits and the symbols labels use.
    const std::string digits = "0123456789";
    const std::string latin = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    struct FontSpec {
        const char* name;
        std::string chars;
        int size;
        bool tight; // figures only
    };
    const FontSpec fonts[] = {
        {"punch_font_ja.fnt", in.kanaChars + digits + latin + " -?!.,/'~ー", 44, false},
        {"punch_font_en.fnt", in.romaChars + digits + latin + " -?!.,/'~", 44, false},
        {"Box_Score_Moji48.fnt", digits + "/.:+-%", 48, true},
        {"Box_Score_Moji72.fnt", digits + "/.:+-%", 72, true},
        {"Pat_Score_Moji36.fnt", digits + "/.:+-%", 36, true},
    };
    for (const FontSpec& f : fonts) {
        const std::string n = f.name, chars = f.chars;
        const int size = f.size;
        const bool tight = f.tight;
        const std::string stem = n.substr(0, n.size() - 4);
        // The characters, size and tight flag are in the key since they shape the glyphs. The
        // empty picture list means a font has no layout note to write or check.
        jobs.push_back({n, self + "\nfont\n" + chars + std::to_string(size) + (tight ? "tight" : ""), {n, stem + ".png"},
                        [n, chars, size, tight](std::string& e) { return renderFont(n, chars, size, tight, e); }, {}});
    }

    // Sheets and fonts are the slowest jobs: start them first.
    std::stable_partition(jobs.begin(), jobs.end(), [](const Job& j) { return j.outputs.size() > 1; });

    const auto start = std::chrono::steady_clock::now();
    // Must run before the workers. If a dropped job's stamp lists a file that a current job also
    // writes, the file is deleted first, and that job then finds it missing and makes it again.
    const std::size_t removed = removeStale(jobs);
    std::atomic<std::size_t> next{0}, made{0}, skipped{0};
    std::mutex errMutex;
    std::vector<std::string> errors;
    auto worker = [&]() {
        // fetch_add hands each index to one worker only, so the jobs need no lock; the list must
        // not change size while the threads run.
        for (std::size_t i; (i = next.fetch_add(1)) < jobs.size();) {
            Job& j = jobs[i];
            if (upToDate(j)) {
                ++skipped;
                continue;
            }
            std::string e;
            if (!j.run(e)) {
                std::lock_guard<std::mutex> lock(errMutex);
                errors.push_back(e);
                continue;
            }
            // Written only after run has succeeded, so a failed job does not record its new key as
            // done.
            if (!writeAtomic(stampPath(j.name), stampOf(j))) {
                std::lock_guard<std::mutex> lock(errMutex);
                errors.push_back(j.name + ": cannot write its stamp");
                continue;
            }
            ++made;
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < jobsWanted; ++t)
        pool.emplace_back(worker);
    // After the joins no worker is left, so errors and the counters are read below without the
    // mutex.
    for (std::thread& t : pool)
        t.join();
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // One file of every picture's layout note, for the layout check (rewritten only when it changes).
    if (opt.count("--manifest") && errors.empty()) {
        std::string all;
        for (const Job& j : jobs)
            for (const std::string& p : j.pictures)
                all += readAll(layoutPath(p));
        if (readAll(opt["--manifest"]) != all && !writeAtomic(opt["--manifest"], all))
            errors.push_back(opt["--manifest"] + ": cannot write");
    }
    for (const std::string& e : errors)
        std::fprintf(stderr, "respack: %s\n", e.c_str());
    std::printf("respack: %zu made, %zu up to date, %zu failed, %zu removed, %.1f s on %u threads\n", made.load(),
                skipped.load(), errors.size(), removed, secs, jobsWanted);
    // The exit code is 0 when everything succeeded and 1 when the inputs or a job failed; a
    // missing option returned 2 earlier.
    return errors.empty() ? 0 : 1;
}
