"""Reads the schema files from which message records and table rows are generated.

    # A comment right above a declaration, or after a member, is carried into the generated header.
    namespace LogicSer

    enum ChangeType {
      Add = 0
      Del = 1  # taken out of the bag
    }

    record Item {
      changeType ChangeType
      superGroup list<int32>
      gifts map<int32, Gift>
    }

    record ReqPing {}

Words after a record's name or a field's type are its options, `key` or `key=value`. What they mean, and which type
names exist, is each generator's business.
"""

import re
from dataclasses import dataclass, field
from pathlib import Path


class SchemaError(Exception):
    pass


@dataclass(frozen=True)
class Type:
    name: str
    arguments: tuple = ()


@dataclass
class Field:
    name: str
    type: Type
    options: dict
    comment: str


@dataclass
class Member:
    name: str
    value: int
    comment: str


@dataclass
class Declaration:
    """A record, whose members are `Field`s, or an enumeration, whose members are `Member`s."""

    name: str
    options: dict
    comment: str
    members: list = field(default_factory=list)


@dataclass
class Schema:
    path: Path
    namespace: str = ""
    enums: list = field(default_factory=list)
    records: list = field(default_factory=list)


def parse(path):
    schema = Schema(Path(path))
    above, block, parse_member = [], None, None
    for number, line in enumerate(schema.path.read_text(encoding="utf-8").splitlines(), 1):
        code, _, remark = (part.strip() for part in line.partition("#"))
        above = above + [remark] if remark else above if code else []
        if not code:
            continue
        comment, above = " ".join(above), []
        try:
            if block and code == "}":
                block = None
            elif block:
                _add(block.members, parse_member(code, comment))
            elif match := re.fullmatch(r"namespace (\w+)", code):
                schema.namespace = match[1]
            else:
                kind, name, options, closed = _match(r"(enum|record) (\w+)(.*)\{(\})?", code)
                declaration = Declaration(name, _parse_options(options), comment)
                _add(schema.enums if kind == "enum" else schema.records, declaration)
                block = None if closed else declaration
                parse_member = _parse_enum_member if kind == "enum" else _parse_field
        except SchemaError as error:
            raise SystemExit(f"{path}:{number}: {error}") from None
    if block:
        raise SystemExit(f"{path}: {block.name} is not closed")
    return schema


def write_if_changed(path, text):
    """Leaves an unchanged file alone, so that what includes it is not compiled again."""
    path = Path(path)
    if not path.exists() or path.read_text(encoding="utf-8") != text:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")


def _match(pattern, code):
    if match := re.fullmatch(pattern, code):
        return match.groups()
    raise SchemaError(f"cannot read '{code}'")


def _add(siblings, named):
    if any(sibling.name == named.name for sibling in siblings):
        raise SchemaError(f"{named.name} is declared twice")
    siblings.append(named)


def _parse_enum_member(code, comment):
    name, value = _match(r"(\w+) = (-?\d+)", code)
    return Member(name, int(value), comment)


def _parse_field(code, comment):
    name, rest = _match(r"(\w+)\s+(.+)", code)
    field_type, options = _parse_type(rest)
    return Field(name, field_type, _parse_options(options), comment)


def _parse_type(text):
    """The type at the start of `text`, and what follows it."""
    name, rest = _match(r"\s*([\w:]+)(.*)", text)
    arguments = []
    while rest.startswith("," if arguments else "<"):
        argument, rest = _parse_type(rest[1:])
        arguments.append(argument)
    if arguments:
        (rest,) = _match(r">(.*)", rest)
    return Type(name, tuple(arguments)), rest


def _parse_options(text):
    return {key: value or True for key, value in (_match(r"(\w+)(?:=(\S+))?", word) for word in text.split())}
