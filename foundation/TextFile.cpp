/*
 * Reads and writes whole files through C stdio in binary mode. ReadAll loads the bytes and
 * ReadLines cuts them at "\n", dropping one "\r" per line. The writers end each line with "\r\n"
 * and turn any failure to open, write or close into a FileError. Also converts and joins path
 * text.
 */
#include "foundation/TextFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace zantrel {

std::optional<std::string> ReadAll(const std::filesystem::path& file) {
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return std::nullopt;
  std::string content;
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  // When the size cannot be read, the string simply grows as chunks arrive.
  if (!ec) content.reserve(static_cast<size_t>(size));  // one allocation for large reports
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) content.append(buffer, n);
  const bool failed = std::ferror(f);
  std::fclose(f);
  // A read error gives nullopt, not the bytes read before it.
  if (failed) return std::nullopt;
  return content;
}

std::optional<std::vector<std::string>> ReadLines(const std::filesystem::path& file) {
  std::error_code ec;
  // A folder is refused before fopen is tried.
  if (std::filesystem::is_directory(file, ec)) return std::nullopt;
  auto content = ReadAll(file);
  if (!content) return std::nullopt;
  std::vector<std::string> lines;
  size_t start = 0;
  const std::string& s = *content;
  // An empty file gives no lines, and a trailing "\n" adds no empty line. A last line without "\n"
  // is kept, so "a\r\nb\n" gives "a" and "b".
  while (start < s.size()) {
    size_t end = s.find('\n', start);
    if (end == std::string::npos) end = s.size();
    size_t stop = end;
    if (stop > start && s[stop - 1] == '\r') --stop;
    lines.emplace_back(s, start, stop - start);
    start = end + 1;
  }
  return lines;
}

namespace {

std::FILE* OpenForWriting(const std::filesystem::path& file, const char* mode) {
  std::FILE* f = std::fopen(file.c_str(), mode);
  if (!f) throw FileError("Cannot write " + file.string() + ": " + std::strerror(errno));
  return f;
}

void Close(std::FILE* f, const std::filesystem::path& file) {
  const bool failed = std::ferror(f);
  // The single fwrite calls are not checked; a failed write shows in the stream's error flag,
  // tested here together with the result of fclose.
  if (std::fclose(f) != 0 || failed) throw FileError("Cannot write " + file.string());
}

}  // namespace

void WriteLines(const std::filesystem::path& file, const std::vector<std::string>& lines,
                bool append) {
  std::FILE* f = OpenForWriting(file, append ? "ab" : "wb");
  for (const auto& line : lines) {
    std::fwrite(line.data(), 1, line.size(), f);
    // The line end is "\r\n" on every platform, which ReadLines strips again.
    std::fwrite("\r\n", 1, 2, f);
  }
  Close(f, file);
}

void WriteAll(const std::filesystem::path& file, const std::string& content) {
  std::FILE* f = OpenForWriting(file, "wb");
  std::fwrite(content.data(), 1, content.size(), f);
  Close(f, file);
}

void AppendLine(const std::filesystem::path& file, const std::string& line) {
  WriteLines(file, {line}, true);
}

std::filesystem::path NativePath(const std::string& text) {
  std::string s = text;
  for (char& c : s)
    if (c == '\\') c = '/';
  return std::filesystem::path(s);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  const char last = folder.back();
  // A "/" is added only when the folder has no trailing separator of either kind, so "x\\" plus
  // "f" stays "x\\f".
  if (last == '/' || last == '\\') return folder + name;
  return folder + "/" + name;
}

}  // namespace zantrel
