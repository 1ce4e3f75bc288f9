#!/usr/bin/env python3
"""Checks that every link of the repository's Markdown files leads somewhere.

    scripts/markdown_links.py [REPO_ROOT]

Each link and picture ([text](target), ![text](target)) of every *.md file
outside the build folders must name a file or folder that is there, relative
to the file that links it, and a #anchor must name a heading of the Markdown
file it points into (as GitHub names headings: lower case, punctuation left
out, blanks as hyphens, -1, -2 ... after repeats). Web addresses are not
followed; text in code spans and fenced blocks is no link. Prints each link
that leads nowhere and exits with status 1 when there is one.
"""
import pathlib
import re
import sys

LINK = re.compile(r"!?\[[^\]]*\]\(\s*<?([^)\s>]+)>?[^)]*\)")
HEADING = re.compile(r"#{1,6}\s+(.*?)\s*#*\s*$")
FENCE = re.compile(r"\s*(```|~~~)")
CODE_SPAN = re.compile(r"(`+).+?\1", re.DOTALL)


def markdown_files(root):
    """Every *.md file of the repository but those of build and hidden folders."""
    for path in sorted(root.rglob("*.md")):
        parts = path.relative_to(root).parts[:-1]
        if not any(part.startswith((".", "build")) for part in parts):
            yield path


def lines_outside_fences(text):
    """The file's lines, those of fenced code blocks (and their fences) blank."""
    fenced = False
    for line in text.splitlines():
        if FENCE.match(line):
            fenced = not fenced
            yield ""
        else:
            yield "" if fenced else line


def prose(text):
    """The text less fenced blocks and code spans (a span may go on over lines,
    never past a paragraph)."""
    paragraphs = re.split(r"\n\s*\n", "\n".join(lines_outside_fences(text)))
    return "\n\n".join(CODE_SPAN.sub("", paragraph) for paragraph in paragraphs)


def anchors(path):
    """The #anchors of a Markdown file's headings, as GitHub makes them."""
    names, seen = set(), {}
    for line in lines_outside_fences(path.read_text(encoding="utf-8")):
        match = HEADING.match(line)
        if not match:
            continue
        slug = re.sub(r"[^\w\- ]", "", match.group(1).lower()).replace(" ", "-")
        count = seen.get(slug, 0)
        names.add(f"{slug}-{count}" if count else slug)
        seen[slug] = count + 1
    return names


def broken_links(md, root):
    """The links of one file that lead nowhere, each with what is wrong."""
    for target in LINK.findall(prose(md.read_text(encoding="utf-8"))):
        if re.match(r"[A-Za-z][A-Za-z0-9+.-]*:", target):
            continue  # a web address or mail link
        path, _, anchor = target.partition("#")
        dest = (md.parent / path).resolve() if path else md
        if not dest.exists():
            yield target, "no such file"
        elif anchor and (dest.suffix != ".md" or anchor not in anchors(dest)):
            yield target, f"no heading #{anchor} in {dest.relative_to(root)}"


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    files = list(markdown_files(root))
    broken = 0
    for md in files:
        for target, what in broken_links(md, root):
            print(f"{md.relative_to(root)}: ({target}): {what}")
            broken += 1
    print(f"{len(files)} Markdown files checked; links that lead nowhere: {broken}")
    return 1 if broken else 0


if __name__ == "__main__":
    sys.exit(main())
