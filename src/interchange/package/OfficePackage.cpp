#include "interchange/package/OfficePackage.h"

#include "interchange/package/Xml.h"

QString OfficePackage::contentTypes(const QList<ContentType> &byExtension, const QList<ContentType> &byPath)
{
    const QList<ContentType> always{{"rels", "application/vnd.openxmlformats-package.relationships+xml"},
                                    {"xml", "application/xml"}};
    QString entries;
    for (const auto &[extension, type] : always + byExtension)
        entries += Xml::empty("Default", {{"Extension", extension}, {"ContentType", type}});
    for (const auto &[path, type] : byPath)
        entries += Xml::empty("Override", {{"PartName", '/' + path}, {"ContentType", type}});
    return Xml::element("Types", {{"xmlns", "http://schemas.openxmlformats.org/package/2006/content-types"}}, entries);
}

QString OfficePackage::relationships(const QList<Relationship> &relationships)
{
    QString entries;
    for (const auto &[id, type, target, isExternal] : relationships) {
        Xml::Attributes attributes{{"Id", id}, {"Type", type}, {"Target", target}};
        if (isExternal)
            attributes.emplaceBack("TargetMode", "External");
        entries += Xml::empty("Relationship", attributes);
    }
    return Xml::element("Relationships", {{"xmlns", packageRelationshipsNamespace}}, entries);
}

QString OfficePackage::relationshipType(const QString &kind)
{
    return relationshipsNamespace + ('/' + kind);
}
