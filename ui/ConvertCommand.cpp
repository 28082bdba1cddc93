#include "ui/ConvertCommand.h"

#include "cipher/ConvertText.h"

TConvertCommandOutcome RunConvertCommand(const TConvertCommandInput& input) {
  if (input.EncryptTicked && input.DecryptTicked) {
    return RefusalText;
  }
  if (input.DecryptTicked) {
    return ConvertText(input.InputText, cdDecrypt);
  }
  if (input.EncryptTicked) {
    return ConvertText(input.InputText, cdEncrypt);
  }
  return std::nullopt;
}
