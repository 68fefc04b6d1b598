// The settings store: whole numbers, reals and texts under text keys, with a presence test
// and delete-all. Kept as JSON in one file of the user's configuration folder and replaced
// atomically on every change, through the writer when one is set (the world's, off the game
// thread), else at once. A file that cannot be read is renamed aside (its bytes kept) and the
// store starts from defaults. Without a folder it lives in memory only.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>

namespace sl {

class Log;
struct ReadError;

class Settings {
public:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value>;
    // Reads a settings file's text into `out`; false with the fault (and `out` untouched).
    static bool read(const std::string& text, const std::string& file, Values& out,
                     ReadError& error);

    // Replaces the file at `path` with `text`.
    using Writer = std::function<void(const std::string& path, std::string text)>;

    Settings(Log& log, std::string folder);
    void setWriter(Writer writer) { writer_ = std::move(writer); }

    int getInt(const std::string& key, int fallback = 0);
    float getFloat(const std::string& key, float fallback = 0.0f);
    std::string getString(const std::string& key, const std::string& fallback = "");
    void setInt(const std::string& key, int v);
    void setFloat(const std::string& key, float v);
    void setString(const std::string& key, const std::string& v);
    bool hasKey(const std::string& key);
    void deleteKey(const std::string& key);
    void deleteAll();

    const std::string& filePath() const { return path_; }

private:
    void ensureLoaded();
    void save();

    Log& log_;
    std::string folder_;
    std::string path_;
    bool loaded_ = false;
    Values values_;
    Writer writer_;
};

}  // namespace sl
