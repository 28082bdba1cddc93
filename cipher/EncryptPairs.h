#pragma once

#include "cipher/Cp1250Letters.h"
#include "cipher/SubstitutionPairs.h"

// The program's one substitution table. Plain side: the ten digits, the ASCII
// letters, space, underscore, 26 punctuation marks, 25 Czech letters with
// diacritics and two symbols. Cipher side: a permutation of the same 117
// characters in which nothing maps to itself, so the table is one-to-one and
// decrypting undoes encrypting. Changing a value changes every text ever
// encrypted with the program, so treat it as frozen.

inline constexpr TPairList<117> EncryptPairs{{
    // digits
    {'0', 'e'}, {'1', cp1250::Tcaron}, {'2', 'g'}, {'3', 'M'},
    {'4', '+'}, {'5', '@'}, {'6', cp1250::Yacute}, {'7', cp1250::yacute},
    {'8', cp1250::Section}, {'9', 'N'},
    // small letters
    {'a', 'K'}, {'b', '6'}, {'c', 'o'}, {'d', '"'},
    {'e', 'l'}, {'f', 'U'}, {'g', '['}, {'h', 'G'},
    {'i', ']'}, {'j', 'y'}, {'k', 'n'}, {'l', 'q'},
    {'m', cp1250::Ncaron}, {'n', cp1250::Zcaron}, {'o', '2'}, {'p', 'P'},
    {'q', cp1250::eacute}, {'r', 'T'}, {'s', cp1250::uring}, {'t', '?'},
    {'u', 'V'}, {'v', 'h'}, {'w', 'Q'}, {'x', cp1250::Eacute},
    {'y', cp1250::Uacute}, {'z', '-'},
    // capital letters
    {'A', 'E'}, {'B', ' '}, {'C', 'k'}, {'D', 'a'},
    {'E', 'A'}, {'F', cp1250::Iacute}, {'G', cp1250::Scaron}, {'H', 'c'},
    {'I', 'z'}, {'J', '$'}, {'K', 't'}, {'L', cp1250::aacute},
    {'M', cp1250::uacute}, {'N', cp1250::Rcaron}, {'O', 'X'}, {'P', cp1250::ccaron},
    {'Q', 'r'}, {'R', 'w'}, {'S', cp1250::Euro}, {'T', cp1250::Dcaron},
    {'U', 'D'}, {'V', 'B'}, {'W', 'd'}, {'X', 'R'},
    {'Y', '<'}, {'Z', '#'},
    // space, underscore and punctuation
    {' ', 'b'}, {'_', 'I'}, {'!', 'J'}, {'"', 'j'},
    {'#', 'v'}, {'$', 'p'}, {'%', 'x'}, {'&', 'u'},
    {'\'', 'H'}, {'(', 'S'}, {')', 's'}, {'*', '='},
    {'+', 'L'}, {',', ')'}, {'-', '>'}, {'.', cp1250::Oacute},
    {'/', cp1250::iacute}, {':', '3'}, {';', cp1250::rcaron}, {'<', cp1250::scaron},
    {'=', '9'}, {'>', '('}, {'?', '7'}, {'@', 'C'},
    {'[', '4'}, {']', '*'}, {'{', cp1250::Ecaron}, {'}', 'f'},
    // Czech capitals
    {cp1250::Aacute, '_'}, {cp1250::Ccaron, 'm'}, {cp1250::Dcaron, '}'}, {cp1250::Eacute, '/'},
    {cp1250::Ecaron, cp1250::Ccaron}, {cp1250::Iacute, '0'}, {cp1250::Ncaron, 'F'}, {cp1250::Oacute, '5'},
    {cp1250::Rcaron, 'W'}, {cp1250::Scaron, cp1250::ecaron}, {cp1250::Tcaron, 'Z'}, {cp1250::Uacute, 'i'},
    {cp1250::Yacute, '.'}, {cp1250::Zcaron, '\''},
    // Czech small letters
    {cp1250::aacute, '{'}, {cp1250::ccaron, ','}, {cp1250::eacute, 'Y'}, {cp1250::ecaron, 'O'},
    {cp1250::iacute, cp1250::Aacute}, {cp1250::rcaron, ';'}, {cp1250::scaron, '&'}, {cp1250::uacute, '1'},
    {cp1250::uring, ':'}, {cp1250::yacute, '%'}, {cp1250::zcaron, '8'},
    // symbols
    {cp1250::Euro, cp1250::zcaron}, {cp1250::Section, '!'},
}};

inline constexpr TPairList<117> DecryptPairs = SwapSides(EncryptPairs);
