"""Makes the C++ records of one protocol from its schema: make_messages.py SCHEMA OUTPUT_STEM.

The order of a record's fields is their order on the wire. A field with the option `secret` never reaches the log.
Scripts reach a field by its name, and also by that name with a capital first letter and without underscores.
"""

import sys
from string import Template

from schema import Type, parse, write_if_changed

MOST_FIELDS = 55  # A header is a varint of 56 bits, one of which says that there is a record.

SCALARS = {
    "bool": "bool",
    "byte": "uint8_t",
    **{f"{sign}int{bits}": f"{sign}int{bits}_t" for sign in ("", "u") for bits in (16, 32, 64)},
    "float": "float",
    "double": "double",
    "string": "Serializer::Text",
}

FILE = Template("""\
// Generated from $source. Do not edit.
$preamble
namespace $namespace {

$body

}  // namespace $namespace
""")

FORWARD_PREAMBLE = """\
#pragma once

#include <cstdint>

#include "engine/core/ref.h"
"""

HEADER_PREAMBLE = """\
#pragma once

#include <map>
#include <vector>

#include "wire/messages/${protocol}_fwd.h"
#include "wire/serializable.h"
#include "wire/text.h"
"""

SOURCE_PREAMBLE = """\
#include "wire/messages/$protocol.h"

#include "wire/binary_reader.h"
#include "wire/binary_writer.h"
"""

MEMBERS_PREAMBLE = """\
#include "engine/core/describe.h"
#include "wire/messages/$protocol.h"
"""

# Everything is out of line, because most of the game includes these headers.
RECORD = Template("""\
${comment}struct $name final : Serializer::ISerializable {
  $name();
  $name(const $name&);
  $name& operator=(const $name&);
  ~$name() override;

  void Serialize(Serializer::BinaryWriter& writer) const override;
  void Deserialize(Serializer::BinaryReader& reader) override;
  void Detect(Serializer::BinaryWriter& writer) const override;
$fields};""")

OPERATIONS = Template("""\
$name::$name() = default;
$name::$name(const $name&) = default;
$name& $name::operator=(const $name&) = default;
$name::~$name() = default;

void $name::Serialize([[maybe_unused]] Serializer::BinaryWriter& writer) const {
$writes}

void $name::Deserialize([[maybe_unused]] Serializer::BinaryReader& reader) {
$reads}

void $name::Detect([[maybe_unused]] Serializer::BinaryWriter& writer) const {
$detects}""")


def cpp_type(schema, of):
    match of:
        case Type("list", (element,)):
            return f"std::vector<{cpp_type(schema, element)}>"
        case Type("map", (key, value)):
            # A key always has text.
            key_type = "std::string" if key.name == "string" else cpp_type(schema, key)
            return f"std::map<{key_type}, {cpp_type(schema, value)}>"
        case Type(name, ()) if name in SCALARS:
            return SCALARS[name]
        case Type(name, ()) if any(enum.name == name for enum in schema.enums):
            return name
        case Type(name, ()) if any(record.name == name for record in schema.records):
            # Qualified, or a record named Object would be taken for the base of all records.
            return f"Ref<{schema.namespace}::{name}>"
    sys.exit(f"{schema.path}: unknown type {of.name}")


def above(declaration):
    return f"// {declaration.comment}\n" if declaration.comment else ""


def each_member(declaration, line):
    return "".join(f"  {line(member)}\n" for member in declaration.members)


def commented(line):
    return lambda member: line(member) + (f"  // {member.comment}" if member.comment else "")


def declare_enum(enum):
    members = each_member(enum, commented(lambda member: f"{member.name} = {member.value},"))
    return f"{above(enum)}enum class {enum.name} : int32_t {{\n{members}}};"


def declare_record(schema, record):
    if len(record.members) > MOST_FIELDS:
        sys.exit(f"{schema.path}: {record.name} has more than {MOST_FIELDS} fields")
    fields = each_member(record, commented(lambda field: f"{cpp_type(schema, field.type)} {field.name}{{}};"))
    return RECORD.substitute(comment=above(record), name=record.name, fields=fields and "\n" + fields)


def define_record(record):
    return OPERATIONS.substitute(
        name=record.name,
        writes=each_member(record, lambda field: f"writer.Write({field.name});"),
        reads=each_member(record, lambda field: f"reader.Read({field.name});"),
        detects=each_member(record, lambda field: f"writer.Detect(Serializer::HoldsDefault({field.name}));"),
    )


def describe_enum(schema, enum):
    members = each_member(enum, lambda member: f'type.Enumerator("{member.name}", {enum.name}::{member.name});')
    return f"DESCRIBE({schema.namespace}::{enum.name}) {{\n{members}}}"


def describe_record(schema, record):
    def describe(field):
        member = f"&{record.name}::{field.name}"
        secret = ".Secret()" if "secret" in field.options else ""
        accessor = field.name[0].upper() + field.name[1:].replace("_", "")
        return f'type.Field("{field.name}", {member}){secret}.Property("{accessor}", {member});'

    return f"DESCRIBE({schema.namespace}::{record.name}) {{\n{each_member(record, describe)}}}"


def main(source, stem):
    schema = parse(source)

    def write(suffix, preamble, pieces):
        preamble = Template(preamble).substitute(protocol=schema.path.stem)
        text = FILE.substitute(
            source=schema.path.name, preamble=preamble, namespace=schema.namespace, body="\n\n".join(pieces)
        )
        write_if_changed(stem + suffix, text)

    names = "\n".join(f"struct {record.name};" for record in schema.records)
    write("_fwd.h", FORWARD_PREAMBLE, [*map(declare_enum, schema.enums), names])
    write(".h", HEADER_PREAMBLE, [declare_record(schema, record) for record in schema.records])
    write(".cpp", SOURCE_PREAMBLE, map(define_record, schema.records))
    enums = [describe_enum(schema, enum) for enum in schema.enums]
    write("_members.cpp", MEMBERS_PREAMBLE, enums + [describe_record(schema, record) for record in schema.records])


if __name__ == "__main__":
    main(*sys.argv[1:])
