"""The Czech README read with Debian's Czech dictionary (hunspell-cs): every
word must be in it, or in the short list of accepted words beside this file
(the program's name, product names, technical terms). Code, web addresses
and link targets are not Czech prose and are left out."""
import os
import re
import subprocess
from pathlib import Path

import pytest

DICTIONARY = Path("/usr/share/hunspell/cs_CZ")
ACCEPTED = Path(__file__).resolve().parent / "czech-words.txt"


def prose(text):
    text = re.sub(r"^```.*?^```[^\n]*\n?", "", text, flags=re.S | re.M)
    text = re.sub(r"`[^`]*`", "", text)
    text = re.sub(r"\]\([^)]*\)", "]", text)
    return re.sub(r"https?://\S*", "", text)


def test_debians_czech_dictionary_is_there():
    assert DICTIONARY.with_suffix(".dic").is_file(), "no Czech dictionary (apt-get install hunspell-cs)"


@pytest.mark.parametrize("readme", ["README.cs.md"])
def test_every_word_is_czech_or_accepted(source, readme):
    # The prose is UTF-8, whatever the dictionary's own encoding (ISO 8859-2
    # in Debian 12, UTF-8 in 13); in a UTF-8 locale, so that words are not
    # split at letters outside ASCII.
    done = subprocess.run(["hunspell", "-i", "UTF-8", "-d", str(DICTIONARY), "-p", str(ACCEPTED), "-l"],
                          input=prose((source / readme).read_text(encoding="utf-8")), capture_output=True, text=True,
                          env=dict(os.environ, LC_ALL="C.UTF-8"))
    assert done.returncode == 0, done.stderr
    assert sorted(set(done.stdout.split())) == [], f"neither in the Czech dictionary nor in {ACCEPTED.name}"
