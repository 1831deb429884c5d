#pragma once

#include "interchange/package/Xml.h"

#include <QList>
#include <QString>

#include <functional>

/// The frame that Word and Excel files share (ECMA-376): the list of their parts and the links between them.
namespace OfficePackage {

inline constexpr auto contentTypesPart = "[Content_Types].xml";
inline constexpr auto rootRelationshipsPart = "_rels/.rels";

inline constexpr auto wordDocument = "word/document.xml";
inline constexpr auto wordStyles = "word/styles.xml";

inline constexpr auto workbook = "xl/workbook.xml";
inline constexpr auto workbookRelationships = "xl/_rels/workbook.xml.rels";

inline constexpr auto packageRelationshipsNamespace = "http://schemas.openxmlformats.org/package/2006/relationships";
inline constexpr auto relationshipsNamespace = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

/// The media type of the parts with some extension, or of the part at some path.
struct ContentType
{
    QString subject;
    QString type;
};

struct Relationship
{
    QString id;
    QString type;
    QString target;
    bool isExternal = false;
};

/// The root element of the content types, which always knows the extensions "rels" and "xml".
void contentTypes(Xml::Writer &xml, const QList<ContentType> &byExtension, const QList<ContentType> &byPath);

/// The root element of a relationships part.
void relationships(Xml::Writer &xml, const QList<Relationship> &relationships);

/// The type of a relationship, from its last word: "styles", "worksheet".
[[nodiscard]] QString relationshipType(const QString &kind);

/// A part of XML: the declaration that `declaration` names, then what `root` writes.
[[nodiscard]] QByteArray part(const char *declaration, const std::function<void(Xml::Writer &)> &root);

}
