"""Makes the C++ rows of the design tables from their schema: make_rows.py SCHEMA OUTPUT_STEM."""

import sys
from string import Template

from schema import Type, parse, write_if_changed

TYPES = {
    Type("bool"): "bool",
    Type("int32"): "int32_t",
    Type("int64"): "int64_t",
    Type("string"): "Serializer::Text",
    Type("list", (Type("int32"),)): "List<int32_t>",
    Type("list", (Type("string"),)): "List<std::string>",
}

HEADER = Template("""\
// Generated from $source. Do not edit.
#pragma once

#include "content/tables/config_base.h"

enum class JsonType : int32_t {
$tables};

namespace $namespace {

$rows

}  // namespace $namespace
""")

# Everything is out of line, because most of the game includes this header.
ROW = Template("""\
struct $name final : ConfigBase {
  static const RowClass kClass;

  $name();
  $name(const $name&);
  ~$name() override;
  Ref<$name> Clone() const;
$fields};""")

SOURCE = Template("""\
// Generated from $source. Do not edit.
#include "content/tables/rows.h"

#include "content/tables/list_convert.h"
#include "engine/core/describe.h"

namespace $namespace {

$rows

std::span<const RowClass* const> RowClasses() {
  static constexpr const RowClass* kAll[] = {
$classes  };
  return kAll;
}

}  // namespace $namespace
""")

OPERATIONS = Template("""\
constexpr RowClass::Field k${name}Fields[] = {
    {"Id", &ConfigBase::Id},
$fields};
constinit const RowClass $name::kClass = {
    "$name", $table, []() -> Ref<ConfigBase> { return Ref<ConfigBase>(new $name); }, k${name}Fields};

$name::$name() = default;
$name::$name(const $name&) = default;
$name::~$name() = default;
Ref<$name> $name::Clone() const { return Ref<$name>(new $name(*this)); }

DESCRIBE($namespace::$name) {
  type.Base<ConfigBase>().Method("Clone", &$name::Clone);
$members}""")


def lines(things, line):
    return "".join(f"{line(thing)}\n" for thing in things)


def cpp_type(field):
    return TYPES.get(field.type) or sys.exit(f"{field.name}: a row cannot hold a {field.type.name}")


def declare(row):
    fields = lines(row.members, lambda field: f"  {cpp_type(field)} {field.name}{{}};")
    return ROW.substitute(name=row.name, fields=fields and "\n" + fields)


def define(namespace, row):
    def entry(field):
        return f'    {{"{field.name}", static_cast<{cpp_type(field)} ConfigBase::*>(&{row.name}::{field.name})}},'

    table = f"JsonType::{row.name}" if "table" in row.options else "std::nullopt"
    members = lines(row.members, lambda field: f'  type.Field("{field.name}", &{row.name}::{field.name});')
    fields = lines(row.members, entry)
    return OPERATIONS.substitute(namespace=namespace, name=row.name, table=table, fields=fields, members=members)


def main(source, stem):
    schema = parse(source)
    rows = schema.records
    tables = [row for row in rows if "table" in row.options]
    if [int(row.options["table"]) for row in tables] != list(range(len(tables))):
        sys.exit(f"{source}: the tables must be numbered 0, 1, 2 ... from the top")

    common = {"source": schema.path.name, "namespace": schema.namespace}
    members = lines(tables, lambda row: f"  {row.name} = {row.options['table']},")
    write_if_changed(stem + ".h", HEADER.substitute(common, tables=members, rows="\n\n".join(map(declare, rows))))
    classes = lines(rows, lambda row: f"      &{row.name}::kClass,")
    definitions = "\n\n".join(define(schema.namespace, row) for row in rows)
    write_if_changed(stem + ".cpp", SOURCE.substitute(common, classes=classes, rows=definitions))


if __name__ == "__main__":
    main(*sys.argv[1:])
