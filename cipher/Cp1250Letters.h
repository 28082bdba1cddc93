#pragma once

// The Windows-1250 bytes of the Czech letters and symbols the program names in
// code. Source files are UTF-8, so a literal like 'š' would be several bytes;
// these constants keep tables and tests readable without hex soup.
namespace cp1250 {

inline constexpr char Aacute = '\xC1';  // Á
inline constexpr char Ccaron = '\xC8';  // Č
inline constexpr char Dcaron = '\xCF';  // Ď
inline constexpr char Eacute = '\xC9';  // É
inline constexpr char Ecaron = '\xCC';  // Ě
inline constexpr char Iacute = '\xCD';  // Í
inline constexpr char Ncaron = '\xD2';  // Ň
inline constexpr char Oacute = '\xD3';  // Ó
inline constexpr char Rcaron = '\xD8';  // Ř
inline constexpr char Scaron = '\x8A';  // Š
inline constexpr char Tcaron = '\x8D';  // Ť
inline constexpr char Uacute = '\xDA';  // Ú
inline constexpr char Uring = '\xD9';   // Ů
inline constexpr char Yacute = '\xDD';  // Ý
inline constexpr char Zcaron = '\x8E';  // Ž

inline constexpr char aacute = '\xE1';  // á
inline constexpr char ccaron = '\xE8';  // č
inline constexpr char dcaron = '\xEF';  // ď
inline constexpr char eacute = '\xE9';  // é
inline constexpr char ecaron = '\xEC';  // ě
inline constexpr char iacute = '\xED';  // í
inline constexpr char ncaron = '\xF2';  // ň
inline constexpr char oacute = '\xF3';  // ó
inline constexpr char rcaron = '\xF8';  // ř
inline constexpr char scaron = '\x9A';  // š
inline constexpr char tcaron = '\x9D';  // ť
inline constexpr char uacute = '\xFA';  // ú
inline constexpr char uring = '\xF9';   // ů
inline constexpr char yacute = '\xFD';  // ý
inline constexpr char zcaron = '\x9E';  // ž

inline constexpr char Euro = '\x80';     // €
inline constexpr char Section = '\xA7';  // §

}  // namespace cp1250
