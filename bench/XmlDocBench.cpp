// Parses a generated 20 MB catalogue-shaped document with XmlDoc and with pugixml in the same run and
// prints the speed ratio (pugixml time / XmlDoc time; 1.0 means as fast, the goal is at least 0.5).
//
// Two measurements: parsing text already in memory (XmlDoc::SetText against
// pugi::xml_document::load_buffer) and loading the file (XmlDoc::LoadFile, which also detects the
// encoding and validates the UTF-8, against pugi::xml_document::load_file). Each parser also walks
// the models once and reads their attributes, so both do comparable work.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <pugixml.hpp>
#include <string>

#include "common/FileIo.h"
#include "xml/XmlDoc.h"

namespace {

// Appends whole models until the size reaches targetBytes, so the result overshoots by up to one
// model plus the closing tail. Each model is a mouse element with three mode children. Lines end
// in CRLF, and each name carries an entity and non-ASCII bytes, so both parsers have to unescape
// text and handle multi-byte characters.
std::string MakeCatalogue(std::size_t targetBytes) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<config>\r\n";
    out +=
        "<language.info default_lan=\"1033\">\r\n<lan value=\"1033\"/>\r\n<lan value=\"2052\"/>\r\n"
        "</language.info>\r\n<device>\r\n";
    char buffer[512];
    for (int model = 0; out.size() < targetBytes; ++model) {
        std::snprintf(
            buffer, sizeof buffer,
            "<mouse name=\"Vellomir M%d &amp; Co \xE4\xB8\xAD\" device_type=\"%d\" device_attr=\"m%d\" "
            "image=\"m%d.png\">\r\n",
            model, 200 + model, model, model);
        out += buffer;
        for (int mode = 0; mode < 3; ++mode) {
            // For model 5, mode 2 the pid is 0x0011 (5 × 3 + 2 = 17); dev_id keeps only the low
            // byte, so its values repeat every 256 models.
            std::snprintf(buffer, sizeof buffer,
                          "<mode value=\"%d\" desc=\"mode %d of model %d\" vid=\"0x1209\" pid=\"0x%04X\" "
                          "dev_id=\"%02X\" hid_interface=\"MI_%02d\"/>\r\n",
                          mode, mode, model, (model * 3 + mode) & 0xFFFF, model & 0xFF, mode);
            out += buffer;
        }
        out += "</mouse>\r\n";
    }
    out +=
        "</device>\r\n<software caption=\"Vellomir\" version=\"1.0.0\">\r\n"
        "<website url=\"https://example.invalid/\"/>\r\n</software>\r\n</config>\r\n";
    return out;
}

// Built on the first call and kept for the whole process. main calls it before the benchmarks run,
// so generating the 20 MB text is never timed.
const std::string& Catalogue() {
    static const std::string text = MakeCatalogue(20u << 20);
    return text;
}

// Written once per process under a name that holds the process id, so runs at the same time don't
// overwrite each other's file. A failed write is only reported and the path is still returned; the
// load-file benchmarks then fail to load and skip with an error.
const std::filesystem::path& CatalogueFile() {
    static const std::filesystem::path file = [] {
        auto path = std::filesystem::temp_directory_path() /
                    ("vellomir-bench-catalogue-" + std::to_string(::getpid()) + ".xml");
        if (!vellomir::WriteFileAtomically(path, Catalogue()))
            std::fprintf(stderr, "bench_xml: cannot write %s\n", path.c_str());
        return path;
    }();
    return file;
}

// Walks config/device/mouse/mode and sums attribute lengths, the way the catalogue reader reads.
std::size_t WalkXmlDoc(vellomir::XmlDoc& doc) {
    std::size_t sum = 0;
    // Returns 0 when config or device cannot be found and entered, so there is nothing to count.
    if (!doc.FindElement("config") || !doc.EnterElement() || !doc.FindElement("device") ||
        !doc.EnterElement()) {
        return 0;
    }
    while (doc.FindElement("mouse")) {
        sum += doc.GetAttribute("name").size() + doc.GetAttribute("device_type").size();
        doc.EnterElement();
        while (doc.FindElement("mode"))
            sum += doc.GetAttribute("pid").size() + doc.GetAttribute("dev_id").size();
        doc.LeaveElement();
    }
    return sum;
}

std::size_t WalkPugi(const pugi::xml_document& doc) {
    std::size_t sum = 0;
    // In pugixml a missing child is an empty node with no children, and a missing attribute's
    // value is an empty string, so absent parts add 0 instead of failing.
    for (pugi::xml_node mouse : doc.child("config").child("device").children("mouse")) {
        sum += std::strlen(mouse.attribute("name").value()) +
               std::strlen(mouse.attribute("device_type").value());
        for (pugi::xml_node mode : mouse.children("mode")) {
            sum += std::strlen(mode.attribute("pid").value()) + std::strlen(mode.attribute("dev_id").value());
        }
    }
    return sum;
}

void XmlDocParse(benchmark::State& state) {
    const std::string& text = Catalogue();
    // The document is created and destroyed inside the loop, so each iteration times a full parse,
    // the walk and the teardown.
    for (auto _ : state) {
        vellomir::XmlDoc doc;
        if (!doc.SetText(text)) state.SkipWithError("not well-formed");
        // DoNotOptimize keeps the compiler from dropping the walk, whose sum is otherwise unused.
        benchmark::DoNotOptimize(WalkXmlDoc(doc));
    }
    // Bytes per iteration times the iteration count lets the library report throughput in bytes
    // per second.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void PugiParse(benchmark::State& state) {
    const std::string& text = Catalogue();
    for (auto _ : state) {
        pugi::xml_document doc;
        if (!doc.load_buffer(text.data(), text.size())) state.SkipWithError("pugixml failed");
        benchmark::DoNotOptimize(WalkPugi(doc));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void XmlDocLoadFile(benchmark::State& state) {
    const auto& file = CatalogueFile();
    for (auto _ : state) {
        vellomir::XmlDoc doc;
        if (!doc.LoadFile(file)) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(WalkXmlDoc(doc));
    }
    // The file was written from Catalogue(), so that text's length is the number of bytes loaded.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Catalogue().size()));
}

void PugiLoadFile(benchmark::State& state) {
    const auto& file = CatalogueFile();
    for (auto _ : state) {
        pugi::xml_document doc;
        if (!doc.load_file(file.c_str())) state.SkipWithError("pugixml failed");
        benchmark::DoNotOptimize(WalkPugi(doc));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Catalogue().size()));
}

// Keeps each benchmark's CPU time per iteration to compute the ratios after the run (CPU time, because
// the machine may be shared and wall time then measures the neighbours too).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Keeps only per-iteration runs with at least one iteration, which leaves out aggregate rows.
    // The times are in the benchmark's unit, milliseconds here, so both sides of a ratio share it.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                times_[run.run_name.function_name] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // For example, PugiParse at 40 ms and XmlDocParse at 80 ms give 0.50, the stated goal. A
    // result of 0 means one of the two was not recorded or our time is not positive.
    double Ratio(const std::string& pugi, const std::string& ours) const {
        auto p = times_.find(pugi), o = times_.find(ours);
        if (p == times_.end() || o == times_.end() || o->second <= 0) return 0;
        return p->second / o->second;
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

// Each benchmark keeps iterating for at least 2 s and reports its times in milliseconds.
BENCHMARK(XmlDocParse)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(PugiParse)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(XmlDocLoadFile)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(PugiLoadFile)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::printf("catalogue document: %zu bytes\n", Catalogue().size());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("ratio pugixml/XmlDoc, parse in memory: %.2f\n", reporter.Ratio("PugiParse", "XmlDocParse"));
    std::printf("ratio pugixml/XmlDoc, load file:       %.2f\n",
                reporter.Ratio("PugiLoadFile", "XmlDocLoadFile"));
    std::error_code ec;
    // The error code absorbs any failure to remove the temporary file, so cleanup never ends the
    // run with an error.
    std::filesystem::remove(CatalogueFile(), ec);
    benchmark::Shutdown();
    return 0;
}
