// WAV files for the audio system: reading 16-bit PCM sounds (mono or stereo, mixed to mono)
// and writing 16-bit PCM, either at once or streamed with the header patched at the end.
// Plain C++ file streams; no audio library.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/Sample.h"

namespace sl {

// Reads a PCM WAV file (8, 16 or 32-bit integer, 32-bit float). Returns "" or the reason.
std::string readWav(const std::string& path, Sample& out);
std::string parseWav(const std::string& bytes, Sample& out);
// Encodes mono or interleaved frames as a 16-bit PCM WAV file image.
std::string encodeWav(const std::vector<float>& interleaved, int channels, int rate);

// Writes interleaved 16-bit frames as they come; close() completes the header.
class WavStreamWriter {
public:
    WavStreamWriter() = default;
    ~WavStreamWriter();
    WavStreamWriter(const WavStreamWriter&) = delete;
    WavStreamWriter& operator=(const WavStreamWriter&) = delete;

    // Returns "" or why the file cannot be written.
    std::string open(const std::string& path, int channels, int rate);
    void write(const float* interleaved, size_t frames);
    // Returns "" or the write error.
    std::string close();
    bool isOpen() const { return file_.is_open(); }
    uint64_t framesWritten() const { return frames_; }

private:
    std::ofstream file_;
    std::string path_;
    int channels_ = 2;
    int rate_ = 44100;
    uint64_t frames_ = 0;
    std::vector<int16_t> buffer_;
};

}  // namespace sl
