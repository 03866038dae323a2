# Writes the header of a session state class from its table: one
# Q_PROPERTY, getter, setter and signal per published row, plain members for
# the rest. CLASS names the class, INCLUDES the headers of its rows' types
# (separated by commas; <QString> for a library header).
# Usage: cmake -DTABLE=<table> -DOUTPUT=<header> -DCLASS=<class> -DINCLUDES=<headers> -P GenerateSessionState.cmake
file(STRINGS "${TABLE}" lines)
get_filename_component(tableName "${TABLE}" NAME)
string(REPLACE "," ";" includes "${INCLUDES}")
set(includePart "")
foreach(included IN LISTS includes)
  if(included MATCHES "^<")
    string(APPEND includePart "#include ${included}\n")
  else()
    string(APPEND includePart "#include \"${included}\"\n")
  endif()
endforeach()
set(properties "")
set(publicPart "")
set(signalPart "")
set(rulePart "")
set(memberPart "")
foreach(line IN LISTS lines)
  if(line MATCHES "^#" OR line STREQUAL "")
    continue()
  endif()
  string(REGEX MATCH "^([^|]*)\\|([^|]*)\\|([^|]*)\\|([^|]*)$" matched "${line}")
  if(NOT matched)
    message(FATAL_ERROR "Bad row: ${line}")
  endif()
  string(STRIP "${CMAKE_MATCH_1}" name)
  string(STRIP "${CMAKE_MATCH_2}" type)
  string(STRIP "${CMAKE_MATCH_3}" initial)
  string(STRIP "${CMAKE_MATCH_4}" kind)
  string(SUBSTRING "${name}" 0 1 first)
  string(TOUPPER "${first}" first)
  string(SUBSTRING "${name}" 1 -1 rest)
  set(setter "set${first}${rest}")
  set(modifier "modify${first}${rest}")

  if(kind STREQUAL "external")
    string(APPEND properties "    Q_PROPERTY(${type} ${name} READ ${name} NOTIFY ${name}Changed)\n")
    string(APPEND publicPart "    virtual ${type} ${name}() const = 0;\n")
    string(APPEND signalPart "    void ${name}Changed();\n")
    continue()
  endif()

  if(initial STREQUAL "")
    string(APPEND memberPart "    ${type} ${name}_{};\n")
  else()
    string(APPEND memberPart "    ${type} ${name}_{${initial}};\n")
  endif()
  string(APPEND publicPart "    const ${type}& ${name}() const { return ${name}_; }\n")

  if(kind STREQUAL "plain")
    string(APPEND publicPart "    void ${setter}(${type} value) { ${name}_ = std::move(value); }\n")
  elseif(kind STREQUAL "published" OR kind STREQUAL "rule" OR kind STREQUAL "guarded")
    string(APPEND properties "    Q_PROPERTY(${type} ${name} READ ${name} WRITE ${setter} NOTIFY ${name}Changed)\n")
    if(kind STREQUAL "guarded")
      string(APPEND publicPart
        "    void ${setter}(${type} value)\n    {\n"
        "        if (!${name}Acceptable(value))\n            return;\n"
        "        const ${type} previous = std::exchange(${name}_, std::move(value));\n"
        "        emit ${name}Changed();\n"
        "        ${name}Written(previous);\n    }\n")
      string(APPEND rulePart "    virtual bool ${name}Acceptable(const ${type}& value) const = 0;\n")
      string(APPEND rulePart "    virtual void ${name}Written(const ${type}& previous) = 0;\n")
    elseif(kind STREQUAL "rule")
      string(APPEND publicPart
        "    void ${setter}(${type} value)\n    {\n"
        "        const ${type} previous = std::exchange(${name}_, std::move(value));\n"
        "        emit ${name}Changed();\n"
        "        ${name}Written(previous);\n    }\n")
      string(APPEND rulePart "    virtual void ${name}Written(const ${type}& previous) = 0;\n")
    else()
      string(APPEND publicPart
        "    void ${setter}(${type} value)\n    {\n"
        "        ${name}_ = std::move(value);\n"
        "        emit ${name}Changed();\n    }\n")
    endif()
    string(APPEND publicPart
      "    template <class Change> void ${modifier}(Change&& change)\n    {\n"
      "        ${type} value = ${name}_;\n"
      "        change(value);\n"
      "        ${setter}(std::move(value));\n    }\n")
    string(APPEND signalPart "    void ${name}Changed();\n")
  else()
    message(FATAL_ERROR "Unknown kind '${kind}' of ${name}")
  endif()
endforeach()

set(header "// Generated from ${tableName}; edit the table, not this file.
#pragma once

${includePart}
#include <QObject>
#include <utility>

namespace vido {

// Every stored row of ${tableName}. Each published row tells its observers of
// every write, equal or not, after the value is stored; a row with a rule
// then runs its owner's rule once with the previous value.
class ${CLASS} : public QObject {
    Q_OBJECT
${properties}
public:
    explicit ${CLASS}(QObject* parent = nullptr)
        : QObject(parent)
    {
    }

${publicPart}
signals:
${signalPart}
protected:
${rulePart}
${memberPart}};

} // namespace vido
")
file(WRITE "${OUTPUT}.new" "${header}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
