#include "forms/ApplicationName.h"

std::string ApplicationNameFromPath(std::string_view programPath) {
  const std::size_t slash = programPath.find_last_of("/\\");
  std::string_view name = slash == std::string_view::npos ? programPath : programPath.substr(slash + 1);
  std::string result(name.substr(0, name.find('.')));
  // ASCII folding only: a locale-dependent fold would give different users
  // different names for the same file.
  for (std::size_t i = 1; i < result.size(); ++i) {
    if (result[i] >= 'A' && result[i] <= 'Z') {
      result[i] = static_cast<char>(result[i] - 'A' + 'a');
    }
  }
  return result;
}
