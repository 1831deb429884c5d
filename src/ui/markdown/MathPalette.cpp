/*
 * Holds the fixed table of formula templates, grouped in named categories, that the formula
 * assistant offers. The table is built on the first call of categories() and shared from then on;
 * the Greek letters are generated from their names, the other entries are written out.
 */
#include "ui/markdown/MathPalette.h"

namespace {

// The name serves as both label and command: "pi" gives the label pi and the code \pi. A name
// added here must therefore be a LaTeX command as it stands.
QList<MathTemplate> greekLetters()
{
    QList<MathTemplate> letters;
    for (const QString name :
         {"alpha", "beta", "gamma", "delta", "theta", "lambda", "mu", "pi", "sigma", "phi", "omega"})
        letters.append({name, '\\' + name});
    return letters;
}

}

const QList<MathPalette::Category> &MathPalette::categories()
{
    // Callers get a reference to this one list, which is never changed after it is built. The
    // order here is the order of the segments and keys on screen, and the first category is the
    // one shown at the start. The codes carry no dollar signs, because the assistant adds them
    // according to the chosen position. They are raw strings, so a backslash is written once.
    static const QList<Category> all = {
        {"Essentiels",
         {
             {"Fraction", R"(\frac{a}{b})"},
             {"Racine carrée", R"(\sqrt{x})"},
             {"Puissance", R"(x^{n})"},
             {"Indice", R"(x_{n})"},
             {"Parenthèses ajustables", R"(\left(x\right))"},
             {"Valeur absolue", R"(\left|x\right|)"},
         }},
        {"Opérateurs",
         {
             {"Somme", R"(\sum_{i=1}^{n})"},
             {"Produit", R"(\prod_{i=1}^{n})"},
             {"Intégrale", R"(\int_{a}^{b} f(x)\,dx)"},
             {"Limite", R"(\lim_{x \to a} f(x))"},
             {"Dérivée", R"(\frac{d}{dx}f(x))"},
             {"Dérivée partielle", R"(\frac{\partial f}{\partial x})"},
         }},
        {"Relations",
         {
             {"Inférieur ou égal", R"(a \le b)"},
             {"Supérieur ou égal", R"(a \ge b)"},
             {"Différent de", R"(a \ne b)"},
             {"Approximativement égal", R"(a \approx b)"},
             {"Équivalence", R"(a \equiv b)"},
             {"Implication", R"(a \Rightarrow b)"},
         }},
        {"Ensembles",
         {
             {"Entiers naturels", R"(\mathbb{N})"},
             {"Entiers relatifs", R"(\mathbb{Z})"},
             {"Rationnels", R"(\mathbb{Q})"},
             {"Réels", R"(\mathbb{R})"},
             {"Appartient à", R"(x \in A)"},
             {"N’appartient pas à", R"(x \notin A)"},
             {"Est inclus dans", R"(A \subset B)"},
             {"Union", R"(A \cup B)"},
             {"Intersection", R"(A \cap B)"},
             {"Ensemble vide", R"(\varnothing)"},
         }},
        {"Grec", greekLetters()},
        {"Structures",
         {
             {"Coefficient binomial", R"(\binom{n}{k})"},
             {"Vecteur", R"(\vec{u})"},
             {"Définition par cas", R"(\begin{cases} y=x+1 \\ y=2x \end{cases})"},
             {"Matrice", R"(\begin{pmatrix} a & b \\ c & d \end{pmatrix})"},
             {"Équations alignées", R"(\begin{aligned} a &= b \\ c &= d \end{aligned})"},
             {"Segment", R"(\overline{AB})"},
         }},
    };
    return all;
}
