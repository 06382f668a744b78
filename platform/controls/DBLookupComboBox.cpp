#include "platform/controls/DBControls.h"

#include "platform/Dataset.h"
#include "platform/DatasetModel.h"

namespace bv {

namespace {

// Equal texts for keys sameKey takes as equal: numbers by value, other text without case.
QString keyText(const QVariant& key)
{
    bool numeric = false;
    const double d = key.toDouble(&numeric);
    if (numeric) return QLatin1Char('#') + QString::number(d, 'g', 17);
    return QLatin1Char('$') + key.toString().toCaseFolded();
}

}  // namespace

DBLookupComboBox::DBLookupComboBox(QWidget* parent) : QComboBox(parent), m_listModel(new DatasetModel(nullptr, this))
{
    setModel(m_listModel);
    // Before the syncs below, so that they look the key up in the changed list.
    const auto stale = [this] { m_rowByKeyValid = false; };
    connect(m_listModel, &QAbstractItemModel::modelReset, this, stale);
    connect(m_listModel, &QAbstractItemModel::dataChanged, this, stale);
    connect(m_listModel, &QAbstractItemModel::rowsInserted, this, stale);
    connect(m_listModel, &QAbstractItemModel::rowsRemoved, this, stale);
    connect(m_listModel, &QAbstractItemModel::layoutChanged, this, stale);
    // After the combo's own handling of a reset, which may pick a row of its own.
    connect(m_listModel, &QAbstractItemModel::modelReset, this, &DBLookupComboBox::sync);
    connect(&m_link, &FieldLink::dataChanged, this, &DBLookupComboBox::sync);
    connect(&m_link, &FieldLink::stateChanged, this, &DBLookupComboBox::sync);
    connect(this, qOverload<int>(&QComboBox::activated), this, &DBLookupComboBox::choose);
    sync();
}

void DBLookupComboBox::setDataSource(Dataset* ds, const QString& keyField)
{
    m_link.bind(ds, keyField);
}

void DBLookupComboBox::setListSource(Dataset* list, const QString& listKeyField, const QString& listDisplayField)
{
    m_listKey = listKeyField;
    m_listDisplay = listDisplayField;
    m_rowByKeyValid = false;
    m_listModel->setDataset(list);
    m_listModel->setColumns({GridColumn{listDisplayField, listDisplayField}});
    setModelColumn(0);
    sync();
}

Dataset* DBLookupComboBox::listDataset() const
{
    return m_listModel->dataset();
}

QVariant DBLookupComboBox::keyValue() const
{
    return m_link.dataset() ? m_link.value() : m_key;
}

void DBLookupComboBox::setKeyValue(const QVariant& key)
{
    if (m_link.dataset()) {
        if (m_link.isActive()) m_link.write(key);
    } else {
        m_key = key;
    }
    sync();
}

void DBLookupComboBox::clearKey()
{
    // Nothing shown (no key, or one the list does not hold, such as a closed bank's): a key that
    // changes nothing on screen changes nothing stored, and nobody is told of a choice.
    if (isEmptyKey(keyValue()) || listRowOfKey(keyValue()) < 0) return;
    if (m_link.dataset()) {
        if (!m_link.isActive() || !m_link.write(QVariant())) return;
    } else {
        m_key = 0;
    }
    sync();
    Q_EMIT keyValueChanged(keyValue());
}

int DBLookupComboBox::listRowOfKey(const QVariant& key) const
{
    Dataset* list = listDataset();
    if (!list || !list->isActive() || isEmptyKey(key)) return -1;
    const int kc = list->fieldIndex(m_listKey);
    if (kc < 0) return -1;
    bool numeric = false;
    key.toLongLong(&numeric);
    if (numeric && m_listKey.compare(list->keyField(), Qt::CaseInsensitive) == 0) return list->rowOfKey(key);
    if (list->state() != Dataset::State::Browse) {
        const int n = list->recordCount();
        for (int r = 0; r < n; ++r)
            if (sameKey(list->valueAt(r, kc), key)) return r;
        return -1;
    }
    if (!m_rowByKeyValid) {
        m_rowByKey.clear();
        const QVector<QVariant> keys = list->columnValues(kc);
        // Backwards, so that the first row holding a key is the one kept, as a scan finds it.
        for (int r = int(keys.size()) - 1; r >= 0; --r)
            if (!keys[r].isNull()) m_rowByKey.insert(keyText(keys[r]), r);
        m_rowByKeyValid = true;
    }
    return m_rowByKey.value(keyText(key), -1);
}

void DBLookupComboBox::sync()
{
    const int r = listRowOfKey(keyValue());
    const int target = r < 0 ? -1 : m_listModel->modelRow(r);
    if (currentIndex() != target) setCurrentIndex(target);
}

void DBLookupComboBox::choose(int modelRow)
{
    Dataset* list = listDataset();
    const int r = m_listModel->datasetRow(modelRow);
    if (!list || r < 0 || !list->isActive()) {
        sync();
        return;
    }
    const QVariant key = list->valueAt(r, list->fieldIndex(m_listKey));
    if (m_link.dataset()) {
        if (!m_link.isActive() || !m_link.write(key)) {
            sync();
            return;
        }
    } else {
        m_key = key;
    }
    // Click handlers read the chosen row from the list, so its current record follows the choice.
    if (list->state() == Dataset::State::Browse && list->recNo() != r + 1) {
        try {
            list->setRecNo(r + 1);
        } catch (const DbError& e) {
            showControlError(e.message());
        }
    }
    sync();
    Q_EMIT keyValueChanged(key);
}

}  // namespace bv
