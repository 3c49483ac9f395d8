/*
 * Implements the non-virtual helpers of Drives on top of its virtual Map and Type. One lists the
 * roots of one drive kind, and the others find which drive letter a path belongs to.
 */
#include "platform/Drives.h"

#include <cctype>

namespace zantrel {

std::vector<std::string> Drives::RootsOfType(DriveType type) {
  std::vector<std::string> roots;
  for (char letter = 'A'; letter <= 'Z'; ++letter)
    if (Type(letter) == type) roots.push_back(std::string(1, letter) + ":\\");
  return roots;
}

char Drives::LetterOf(const std::string& path) {
  // A Windows-style path gives its own letter in upper case, "w:\doc" giving 'W', whether or not
  // that drive exists.
  if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])))
    return static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
  size_t best = 0;
  char found = 0;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if (Type(letter) == DriveType::None) continue;
    std::string root = Map(std::string(1, letter) + ":\\");
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    const bool inside = path == root || (path.compare(0, root.size(), root) == 0 &&
                                         (root == "/" || path[root.size()] == '/'));
    // The longest matching root wins: for "/home/u/f", a drive mapped to "/home/u" beats one
    // mapped to "/home". On equal lengths, the later letter wins.
    if (inside && root.size() >= best) {
      best = root.size();
      found = letter;
    }
  }
  return found;
}

DriveType Drives::TypeOf(const std::string& path) {
  const char letter = LetterOf(path);
  return letter == 0 ? DriveType::None : Type(letter);
}

}  // namespace zantrel
