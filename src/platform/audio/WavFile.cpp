// WAV reading and writing.
#include "platform/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Files.h"

namespace sl {

namespace {

// Each byte passes through unsigned char because a plain char may be signed: 0x80 would then
// extend into the higher bits. The caller makes sure that at + 3 lies inside b. Bytes 44 AC 00 00
// (hex) give 44100.
uint32_t le32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
uint16_t le16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) |
                                 static_cast<unsigned char>(b[at + 1]) << 8);
}
void put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void put16(std::string& s, uint16_t v) {
    s.push_back(static_cast<char>(v & 0xff));
    s.push_back(static_cast<char>(v >> 8));
}
// Always 44 bytes long, whatever the arguments, which lets WavStreamWriter::close() overwrite the
// first header in place without touching the samples.
std::string header(int channels, int rate, uint32_t dataBytes) {
    std::string h;
    h += "RIFF";
    // The RIFF size leaves out the eight bytes of its own tag and size field: 44 - 8 = 36, plus
    // the samples.
    put32(h, 36 + dataBytes);
    h += "WAVEfmt ";
    put32(h, 16);
    put16(h, 1);
    put16(h, static_cast<uint16_t>(channels));
    put32(h, static_cast<uint32_t>(rate));
    // Bytes per second, at two bytes a sample: 44100 Hz in stereo gives 176400.
    put32(h, static_cast<uint32_t>(rate * channels * 2));
    put16(h, static_cast<uint16_t>(channels * 2));
    put16(h, 16);
    h += "data";
    put32(h, dataBytes);
    return h;
}
int16_t toPcm(float v) {
    // Without the clamp a loud value would not fit 16 bits: 1.5 would become 49151. The result
    // stays within -32767 to 32767.
    const float c = std::clamp(v, -1.0f, 1.0f);
    return static_cast<int16_t>(std::lround(c * 32767.0f));
}

}  // namespace

// Walks the chunks and only notes the format and where the samples lie, so fmt and data may come
// in either order and unknown chunks are skipped. `out` is not touched until every check has
// passed, so a refused file leaves it as it was.
std::string parseWav(const std::string& b, Sample& out) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
        return "not a RIFF WAVE file";
    int format = 0, channels = 0, rate = 0, bits = 0;
    size_t at = 12;
    const char* data = nullptr;
    size_t dataBytes = 0;
    while (at + 8 <= b.size()) {
        const std::string id = b.substr(at, 4);
        const size_t size = le32(b, at + 4);
        const size_t body = at + 8;
        // Compared with the bytes left rather than by adding body + size, which could wrap where
        // size_t has 32 bits. The loop condition keeps body within b.size(), so the subtraction
        // cannot go below zero.
        if (size > b.size() - body) return "chunk " + id + " runs past the end of the file";
        if (id == "fmt ") {
            if (size < 16) return "fmt chunk too short";
            format = le16(b, body);
            channels = le16(b, body + 2);
            rate = static_cast<int>(le32(b, body + 4));
            bits = le16(b, body + 14);
        } else if (id == "data") {
            data = b.data() + body;
            dataBytes = size;
        }
        // Chunks are padded to an even length and the size does not count the pad byte: a 5-byte
        // chunk with its body at 20 puts the next one at 26.
        at = body + size + (size & 1);
    }
    // Also keeps a channel count of zero from reaching the divisions below.
    if (!channels || !rate) return "no fmt chunk";
    if (!data) return "no data chunk";
    if (channels > 8 || rate > 384000) return "unsupported channel count or rate";
    const bool isFloat = format == 3 && bits == 32;
    if (format != 1 && !isFloat) return "only PCM or 32-bit float WAV files are read";
    if (!isFloat && bits != 8 && bits != 16 && bits != 32) return "unsupported sample size";
    const size_t bytesPer = static_cast<size_t>(bits / 8);
    // Rounds down, so an incomplete last frame is dropped: 10 bytes of 16-bit stereo make 2
    // frames. An empty data chunk gives an empty sound, not an error.
    const size_t frames = dataBytes / (bytesPer * static_cast<size_t>(channels));
    out.rate = rate;
    out.frames.assign(frames, 0.0f);
    for (size_t f = 0; f < frames; ++f) {
        float sum = 0;
        for (int c = 0; c < channels; ++c) {
            const char* p = data + (f * static_cast<size_t>(channels) + c) * bytesPer;
            float v = 0;
            if (isFloat) {
                std::memcpy(&v, p, 4);
            } else if (bits == 8) {
                // 8-bit samples are unsigned with silence at 128: 0 becomes -1, 128 becomes 0 and
                // 255 about 0.992.
                v = (static_cast<unsigned char>(*p) - 128) / 128.0f;
            } else if (bits == 16) {
                int16_t s;
                std::memcpy(&s, p, 2);
                v = s / 32768.0f;
            } else {
                int32_t s;
                std::memcpy(&s, p, 4);
                v = static_cast<float>(s / 2147483648.0);
            }
            sum += v;
        }
        // The mean, not the sum, so that mixing to mono cannot leave the range of the channels:
        // 0.5 and 1.0 give 0.75.
        out.frames[f] = sum / static_cast<float>(channels);
    }
    return "";
}

std::string readWav(const std::string& path, Sample& out) {
    std::string bytes;
    if (!files::readFile(path, bytes)) return "cannot read " + path;
    const std::string e = parseWav(bytes, out);
    return e.empty() ? e : path + ": " + e;
}

std::string encodeWav(const std::vector<float>& interleaved, int channels, int rate) {
    const uint32_t bytes = static_cast<uint32_t>(interleaved.size() * 2);
    std::string s = header(channels, rate, bytes);
    s.reserve(s.size() + bytes);
    for (float v : interleaved)
        put16(s, static_cast<uint16_t>(toPcm(v)));
    return s;
}

WavStreamWriter::~WavStreamWriter() {
    close();
}

std::string WavStreamWriter::open(const std::string& path, int channels, int rate) {
    close();
    path_ = path;
    channels_ = channels;
    rate_ = rate;
    frames_ = 0;
    file_.open(path, std::ios::binary | std::ios::trunc);
    if (!file_) return "cannot write " + path;
    // The length is not known yet, so a header with no data bytes holds the place until close().
    const std::string h = header(channels, rate, 0);
    file_.write(h.data(), static_cast<std::streamsize>(h.size()));
    return file_ ? "" : "cannot write " + path;
}

void WavStreamWriter::write(const float* interleaved, size_t frames) {
    if (!file_.is_open()) return;
    const size_t n = frames * static_cast<size_t>(channels_);
    buffer_.resize(n);
    for (size_t i = 0; i < n; ++i)
        buffer_[i] = toPcm(interleaved[i]);
    // WAV is little-endian, as are all the targets this runs on.
    file_.write(reinterpret_cast<const char*>(buffer_.data()),
                static_cast<std::streamsize>(n * sizeof(int16_t)));
    frames_ += frames;
}

std::string WavStreamWriter::close() {
    if (!file_.is_open()) return "";
    const uint64_t bytes = frames_ * static_cast<uint64_t>(channels_) * 2;
    const std::string h =
        header(channels_, rate_, static_cast<uint32_t>(std::min<uint64_t>(bytes, 0xffffffc0u)));
    file_.seekp(0);
    file_.write(h.data(), static_cast<std::streamsize>(h.size()));
    const bool ok = static_cast<bool>(file_);
    file_.close();
    return ok ? "" : "cannot write " + path_;
}

}  // namespace sl
