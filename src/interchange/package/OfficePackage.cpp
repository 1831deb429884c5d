/*
 * Writes the XML parts that describe an Office package: the media types of its parts and the links
 * between them. The functions that take a writer append to its bytes, while `part` creates the
 * bytes and the writer and lets a callback fill them.
 */
#include "interchange/package/OfficePackage.h"

void OfficePackage::contentTypes(Xml::Writer &xml, const QList<ContentType> &byExtension,
                                 const QList<ContentType> &byPath)
{
    // These two come before the caller's extensions with no test for duplicates, so passing "rels"
    // or "xml" again would write a second Default.
    const QList<ContentType> always{{"rels", "application/vnd.openxmlformats-package.relationships+xml"},
                                    {"xml", "application/xml"}};
    xml.element("Types", {{"xmlns", "http://schemas.openxmlformats.org/package/2006/content-types"}}, [&] {
        for (const auto &[extension, type] : always + byExtension)
            xml.empty("Default", {{"Extension", extension}, {"ContentType", type}});
        // Part names start at the package root: "word/document.xml" is written as
        // "/word/document.xml".
        for (const auto &[path, type] : byPath)
            xml.empty("Override", {{"PartName", '/' + path}, {"ContentType", type}});
    });
}

void OfficePackage::relationships(Xml::Writer &xml, const QList<Relationship> &relationships)
{
    xml.element("Relationships", {{"xmlns", packageRelationshipsNamespace}}, [&] {
        for (const auto &[id, type, target, isExternal] : relationships) {
            Xml::Attributes attributes{{"Id", id}, {"Type", type}, {"Target", target}};
            // Without this mode, the target would be taken for a part inside the package.
            if (isExternal)
                attributes.emplaceBack("TargetMode", "External");
            xml.empty("Relationship", attributes);
        }
    });
}

QString OfficePackage::relationshipType(const QString &kind)
{
    return relationshipsNamespace + ('/' + kind);
}

QByteArray OfficePackage::part(const char *declaration, const std::function<void(Xml::Writer &)> &root)
{
    QByteArray bytes(declaration);
    Xml::Writer xml(bytes);
    root(xml);
    return bytes;
}
